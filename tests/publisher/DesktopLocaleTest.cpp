/*
 * Checks how a desktop locale string becomes a menu language index and a channel name, and that
 * the game really starts in that language. The first tests call the DesktopLocale functions
 * directly with plain strings. The others build a DesktopStart, which configures the host from a
 * locale and runs the notice scene through to the real menu, and then compare the menu's language
 * with the stored preferences. Host settings must be changed before start(), because the start-up
 * reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/MenuController.h"
#include "platform/Prefs.h"
#include "platform/ui/UiText.h"
#include "publisher/DesktopLocale.h"
#include "publisher/Health.h"
#include "publisher/LocalizationManager.h"
#include "publisher/OverlayScene.h"
#include "scenes/HealthSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/GameDataManager.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

TEST(DesktopLocale, EachLocaleGivesItsLanguageAndChannel) {
    struct Case {
        const char* locale;
        int language;
        const char* channel;
    };
    // Only the leading language code decides: region, encoding and modifier are ignored, upper
    // case is accepted, and both '_' and '-' end the code. A code that is too short or too long,
    // such as "e" or "deu", is not matched by its first letters and falls back to language 0. Only
    // Chinese locales select the "xiaomi" channel.
    const Case cases[] = {
        {"es_ES.UTF-8", 1, "overseas"}, {"eu_ES", 2, "overseas"},
        {"fr_CA.UTF-8", 3, "overseas"}, {"ca_ES@valencia", 4, "overseas"},
        {"it_IT", 5, "overseas"},       {"de_DE.UTF-8", 6, "overseas"},
        {"DE_at", 6, "overseas"},       {"pt_BR.UTF-8", 7, "overseas"},
        {"zh_CN.UTF-8", 8, "xiaomi"},   {"zh_TW", 8, "xiaomi"},
        {"zh-Hans", 8, "xiaomi"},       {"en_US.UTF-8", 0, "overseas"},
        {"nl_NL.UTF-8", 0, "overseas"}, {"C", 0, "overseas"},
        {"POSIX", 0, "overseas"},       {"", 0, "overseas"},
        {"e", 0, "overseas"},           {"deu", 0, "overseas"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopLocale::languageIndex(c.locale), c.language) << c.locale;
        EXPECT_EQ(DesktopLocale::channel(c.locale), c.channel) << c.locale;
    }
}

TEST(DesktopLocale, TheFirstSetVariableWinsInTheCLibrarysOrder) {
    // The arguments come in falling order of precedence. Null and the empty string both count as
    // not set, and if nothing is set the result is an empty string, which the table above maps to
    // language 0 and "overseas".
    EXPECT_EQ(DesktopLocale::pick("fr_FR", "de_DE", "es_ES"), "fr_FR");
    EXPECT_EQ(DesktopLocale::pick("", "de_DE", "es_ES"), "de_DE");
    EXPECT_EQ(DesktopLocale::pick(nullptr, nullptr, "es_ES"), "es_ES");
    EXPECT_EQ(DesktopLocale::pick(nullptr, "", ""), "");
}

// The notice and the real menu, with the host set up as the game sets it on the desktop.
struct DesktopStart : OverlayScene {
    // The shared game data is reset here and again in the destructor, so that no test sees state
    // left by another. Both scenes must be registered before start(), since the notice scene moves
    // on to the menu.
    explicit DesktopStart(const char* locale) {
        GameDataManager::resetForTests();
        live(DesktopLocale::channel(locale));
        host.menuLanguage = DesktopLocale::languageIndex(locale);
        engine.scenes().add(SceneRegistry::kMenuIndex, std::string(SceneRegistry::kMenu),
                            [](Engine& e) { MenuSceneBuilder::build(e); });
        engine.scenes().add(HealthSceneBuilder::kBuildIndex, std::string(HealthSceneBuilder::kName),
                            HealthSceneBuilder::build);
    }
    ~DesktopStart() { GameDataManager::resetForTests(); }

    // Runs half a second longer than the notice lasts, which is enough whether the channel shows
    // it or skips it. Returns null if the notice scene cannot be loaded or no menu exists
    // afterwards, so callers assert on the result first.
    MenuController* start() {
        if (!engine.loadSceneNow(HealthSceneBuilder::kName)) return nullptr;
        run(Health::kNoticeSeconds + 0.5f);
        return MenuController::instance();
    }
};

TEST(DesktopLocaleStart, AGermanLocaleStartsInGermanEveryTime) {
    DesktopStart game("de_DE.UTF-8");
    // A choice made with the settings toggles on an earlier visit is not kept.
    game.engine.prefs().setInt(ProfileKeys::Lang, 3);
    MenuController* menu = game.start();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game.engine.sceneName(), "Menu") << "no notice outside China";
    EXPECT_EQ(menu->context().lang, 6);
    EXPECT_EQ(game.engine.prefs().getInt(ProfileKeys::Lang), 6);
    // The label text shows that the index reached the menu's widgets and not just its context.
    ASSERT_NE(menu->widgets.settingsLabel, nullptr);
    EXPECT_EQ(menu->widgets.settingsLabel->text(), "KONFIGURATION");
}

TEST(DesktopLocaleStart, TheOverlayKeepsThePlayersLanguageAfterTheMenuStarts) {
    // The menu's start-up sends the overlay back to Chinese on a phone, not on the desktop.
    struct Case {
        const char* locale;
        const char* overlay;
    };
    for (const Case& c :
         {Case{"de_DE.UTF-8", "en"}, Case{"en_US.UTF-8", "en"}, Case{"zh_CN.UTF-8", "zh"}}) {
        DesktopStart game(c.locale);
        MenuController* menu = game.start();
        ASSERT_NE(menu, nullptr) << c.locale;
        EXPECT_EQ(game.engine.prefs().getString(ProfileKeys::OverlayLang), c.overlay) << c.locale;
        EXPECT_EQ(LocalizationManager::GetInstance(game.engine).language, c.overlay) << c.locale;
    }
}

TEST(DesktopLocaleStart, AChineseLocaleStartsInChineseAfterTheNotice) {
    DesktopStart game("zh_CN.UTF-8");
    MenuController* menu = game.start();
    ASSERT_NE(menu, nullptr);
    // This channel shows the notice first, so reaching the menu at all also depends on the wait in
    // start().
    EXPECT_EQ(menu->context().lang, 8);
}

TEST(DesktopLocaleStart, LangOverridesTheLocaleFromTheMenu) {
    DesktopStart game("en_US.UTF-8");
    // Set after the constructor has stored 0 for the English locale and before start(), so the
    // later value is the one the menu sees and saves.
    game.host.menuLanguage = 1;  // --lang 1
    MenuController* menu = game.start();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->context().lang, 1);
    EXPECT_EQ(game.engine.prefs().getInt(ProfileKeys::Lang), 1);
}

}  // namespace
}  // namespace velorun
