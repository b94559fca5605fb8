/*
 * Checks the menu's translations at two levels. The table tests ask MenuTexts directly, where a
 * label and a language index from 0 to 8 give an optional text, and an empty result means the
 * widget keeps what it shows. The scene tests then open the menu, switch the language toggles and
 * read the widgets, which shows that the table reaches the right fields and which captions stay as
 * they were. Prefs holds the language used at the next start, so one test opens the menu twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "menu/MenuFixture.h"
#include "menu/MenuTexts.h"
#include "platform/Transform.h"
#include "platform/ui/UiToggle.h"
#include "shared/ProfileKeys.h"

namespace velorun::test {
namespace {

using L = MenuTexts::Label;

// One expected table entry: the label, the language index and the exact text, including accents,
// spacing and any line break at the end.
struct LabelCase {
    L label;
    int lang;
    std::string_view text;
};

TEST(MenuTextsTable, EachLanguageIndexGivesItsOwnText) {
    // The index order seen in these rows is English, Spanish, Basque, French, Catalan, Italian,
    // German, Portuguese, Chinese. Swapping two languages in the table would give valid but wrong
    // texts, which only exact strings like these can catch.
    const LabelCase cases[] = {
        {L::Settings, 0, "SETTINGS"},
        {L::Settings, 1, "CONFIGURACIÓN"},
        {L::Settings, 4, "CONFIGURACIÓ"},
        {L::SelectBike, 6, "WÄHLE DEIN FAHRRAD"},
        {L::Speed, 6, "GESCHWINDGKEIT"},
        {L::Turn, 3, "RAYON DE COURBURE"},
        {L::Turn, 4, "RÁTIO DE GIR"},
        {L::Turn, 7, "RÁCIO DE GIRO\n"},
        {L::Turn, 8, "圈数"},
        {L::Story, 5, "GIRO"},
        {L::Survival, 2, "BIZIRAUPEN MODUA"},
        {L::Endless, 3, "INFINITY"},
        {L::Control, 7, "CONTROLO"},
        {L::Language, 1, "LENGUAJE"},
        {L::Equip, 3, "ÉQUIPER"},
        {L::Equipped, 0, "EQUIPED"},
        {L::Equipped, 8, "装备"},
        {L::Equip, 8, "装备"},
        {L::Save, 6, "ÄNDERUNGEN SPEICHERN"},
        {L::Scores, 4, "ELS TEUS RÈCORDS"},
        {L::EndlessMode, 2, "AMAIGABEA:"},
        {L::SurvivalMode, 8, "生存:"},
        {L::TotalMeters, 7, "DISTÄNCIA TOTAL:"},
        {L::TotalTime, 6, "GESAMTZEIT:"},
        {L::Multiplayer, 2, "ONLINE"},
        {L::Multiplayer, 7, "MULTI-JUGADOR"},
        {L::FreeCoins, 5, "PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARE GETTONI"},
        {L::Hint1, 6, "GESTALTE DEIN TRIKOT UND DEINE RADLERHOSE GANZ NACH DEINEM GESCHMACK"},
        {L::Hint2, 3,
         "AMÉLIOREZ VOTRE VÉLO POUR PASSER AU NIVEAU SUPÉRIEUR ET OBTENIR DE MEILLEURS SCORES"},
        {L::Hint3, 3, "N’OUBLIEZ PAS DE FREINER EN PRENANT LES VIRAGES"},
        {L::Hint4A, 8, "D PAD->简单控制"},
        {L::Hint4B, 1, "ACELERÓMETRO -> AUMENTA LA DIFICULTAD, CONSIGUE LA COPA Y GANA MÁS TOKENS"},
        {L::Hint5, 2, "IKUSI BIDEOAK TOKENAK LORTU ETA BIZIKLETA HOBETZEKO"},
        {L::HintMain, 6, "RATSCHLÄGE"},
        {L::HintMain, 3, "RECOMMANDATIONS"},
        {L::GetMoreTokens, 0, "GET MORE TOKENS"},
        {L::DescriptionBody, 8, "骑上你的公路自行车，战胜所有对手，抵达终点吧！"},
        {L::Culote2, 8, "裤子 2"},
    };
    for (const LabelCase& c : cases) {
        const auto text = MenuTexts::label(c.label, c.lang);
        // The optional must hold a value before it is read on the next line, so a missing entry
        // ends the test here.
        ASSERT_TRUE(text.has_value()) << static_cast<int>(c.label) << " lang " << c.lang;
        EXPECT_EQ(*text, c.text) << static_cast<int>(c.label) << " lang " << c.lang;
    }
}

// Depends on the order of the enum: the labels translated into all nine languages run from value 0
// to HintMain, and those with fewer languages must come after it. A new label placed before
// HintMain needs a text for each index from 0 to 8.
TEST(MenuTextsTable, EveryLanguageHasEveryLabelOfTheSharedTables) {
    for (int label = 0; label <= static_cast<int>(L::HintMain); ++label) {
        for (int lang = 0; lang <= 8; ++lang) {
            EXPECT_TRUE(MenuTexts::label(static_cast<L>(label), lang).has_value())
                << label << " lang " << lang;
        }
    }
}

TEST(MenuTextsTable, TheEnglishAndChineseOnlyWidgetsAndBadIndicesKeepTheirText) {
    // These labels have no entry for the indices 1 to 7, so switching to one of those languages
    // must give no text rather than an empty string, which would blank the widget.
    for (L only : {L::GetMoreTokens, L::Description, L::Yes, L::Maillot, L::Culote1}) {
        for (int lang = 1; lang <= 7; ++lang) {
            EXPECT_FALSE(MenuTexts::label(only, lang).has_value()) << static_cast<int>(only);
        }
    }
    EXPECT_FALSE(MenuTexts::lockCaption(0, 3).has_value());
    // The valid range is 0 to 8, so -1 and 9 are the nearest values outside it on either side, and
    // 42 lies far beyond.
    for (int bad : {-1, 9, 42}) {
        EXPECT_FALSE(MenuTexts::label(L::Settings, bad).has_value()) << bad;
        EXPECT_FALSE(MenuTexts::lockCaption(0, bad).has_value()) << bad;
    }
    // Count marks the end of the enum and is not a label, so it must give no text even in a valid
    // language.
    EXPECT_FALSE(MenuTexts::label(L::Count, 0).has_value());
}

class MenuLanguage : public MenuFixture {
  protected:
    // Switches the settings toggles to one language as the pointer would.
    void choose(MenuController& menu, int lang) {
        // Clears the toggles silently, so the handler does not run for states in between. When the
        // last line turns one on with notification, it is the only toggle set and the handler
        // finds a single choice.
        for (int k = 0; k < MenuController::kLanguageToggles; ++k) {
            toggle(menu, k).setIsOnWithoutNotify(false);
        }
        toggle(menu, lang).setIsOn(true);
    }
    // The child position under toggleLanguage equals the language index, so child 6 is German.
    static UiToggle& toggle(MenuController& menu, int k) {
        return *menu.widgets.toggleLanguage->child(static_cast<std::size_t>(k))
                    .gameObject()
                    .getComponent<UiToggle>();
    }
};

// The language is switched several times in one visit, so each step also shows that texts from the
// step before are replaced. The lock captions are the exception: after Spanish they still read
// First1Level, and only Chinese changes them.
TEST_F(MenuLanguage, TheTogglesRelabelTheMenuAndOnlyEnglishOrChineseTouchTheLockCaptions) {
    prefs().setInt(ProfileKeys::Lang, 0);
    MenuController& menu = open();
    ASSERT_GE(menu.widgets.Unlocklevels.size(), 3u);
    EXPECT_EQ(text(menu.widgets.Unlocklevels[0]), "First0Level");
    EXPECT_EQ(text(menu.widgets.Unlocklevels[2]), "First2Level");

    choose(menu, 1);
    EXPECT_EQ(menu.context().lang, 1);
    EXPECT_EQ(text(menu.widgets.settingsLabel), "CONFIGURACIÓN");
    EXPECT_EQ(text(menu.widgets.storylabel), "VUELTA");
    EXPECT_EQ(text(menu.widgets.speedLabel), "VELOCIDAD");
    EXPECT_EQ(text(menu.widgets.scoresLabel), "TUS RECORDS");
    EXPECT_EQ(text(menu.widgets.hint4LabelA), "D PAD -> CONTROL SENCILLO");
    EXPECT_EQ(text(menu.widgets.Unlocklevels[1]), "First1Level");

    choose(menu, 7);
    // The line break at the end of the Portuguese text must arrive in the widget unchanged.
    EXPECT_EQ(text(menu.widgets.turnLabel), "RÁCIO DE GIRO\n");

    choose(menu, 8);
    EXPECT_EQ(text(menu.widgets.settingsLabel), "设置");
    // In Chinese both labels share one text, so they are compared with each other.
    EXPECT_EQ(text(menu.widgets.equippedLabel), text(menu.widgets.equipLabel));
    EXPECT_EQ(text(menu.widgets.Unlocklevels[1]), "第1关");
}

TEST_F(MenuLanguage, EveryLabelHasAWidgetInTheScene) {
    MenuController& menu = open();
    // Pairs each widget field with its name through a pointer to member, so that one loop can
    // check them all and a failure names the field that the scene builder left null.
    const std::pair<UiText * MenuWidgets::*, const char*> fields[] = {
        {&MenuWidgets::settingsLabel, "settingsLabel"},
        {&MenuWidgets::selectBikeLabel, "selectBikeLabel"},
        {&MenuWidgets::speedLabel, "speedLabel"},
        {&MenuWidgets::accelerationLabel, "accelerationLabel"},
        {&MenuWidgets::turnLabel, "turnLabel"},
        {&MenuWidgets::storylabel, "storylabel"},
        {&MenuWidgets::survivalLabel, "survivalLabel"},
        {&MenuWidgets::endlessLabel, "endlessLabel"},
        {&MenuWidgets::controlLabel, "controlLabel"},
        {&MenuWidgets::languageLabel, "languageLabel"},
        {&MenuWidgets::equipLabel, "equipLabel"},
        {&MenuWidgets::saveLabel, "saveLabel"},
        {&MenuWidgets::equippedLabel, "equippedLabel"},
        {&MenuWidgets::scoresLabel, "scoresLabel"},
        {&MenuWidgets::endlessModeLabel, "endlessModeLabel"},
        {&MenuWidgets::survivalModeLabel, "survivalModeLabel"},
        {&MenuWidgets::endlessModeLabel2, "endlessModeLabel2"},
        {&MenuWidgets::survivalModeLabel2, "survivalModeLabel2"},
        {&MenuWidgets::totalMetersLabel, "totalMetersLabel"},
        {&MenuWidgets::totalTimeLabel, "totalTimeLabel"},
        {&MenuWidgets::multiplayerlabel, "multiplayerlabel"},
        {&MenuWidgets::freeCoinsLabel, "freeCoinsLabel"},
        {&MenuWidgets::hint1Label, "hint1Label"},
        {&MenuWidgets::hint2Label, "hint2Label"},
        {&MenuWidgets::hint3Label, "hint3Label"},
        {&MenuWidgets::hint4LabelA, "hint4LabelA"},
        {&MenuWidgets::hint4LabelB, "hint4LabelB"},
        {&MenuWidgets::hint5Label, "hint5Label"},
        {&MenuWidgets::hintMain, "hintMain"},
        {&MenuWidgets::GETMORETOKENS, "GETMORETOKENS"},
        {&MenuWidgets::noMoneyText, "noMoneyText"},
        {&MenuWidgets::getMoneyText, "getMoneyText"},
        {&MenuWidgets::rewardText, "rewardText"},
        {&MenuWidgets::prizeText, "prizeText"},
        {&MenuWidgets::unlockColorGoldText, "unlockColorGoldText"},
        {&MenuWidgets::unlockColorAdText, "unlockColorAdText"},
        {&MenuWidgets::equipationGoldText, "equipationGoldText"},
    };
    for (const auto& [field, name] : fields) EXPECT_NE(menu.widgets.*field, nullptr) << name;
    // The size is asserted first because the loop reads entries 0 to 10 without a bounds check.
    ASSERT_GE(menu.widgets.texts.size(), 11u);
    for (std::size_t k = 0; k < 11; ++k) EXPECT_NE(menu.widgets.texts[k], nullptr) << "texts " << k;
    // Each row of the records shows under its own copy of the mode labels.
    EXPECT_NE(menu.widgets.endlessModeLabel, menu.widgets.endlessModeLabel2);
    EXPECT_NE(menu.widgets.survivalModeLabel, menu.widgets.survivalModeLabel2);
}

TEST_F(MenuLanguage, ChineseRelabelsTheKitScreenAndTheMenusOwnCaptions) {
    prefs().setInt(ProfileKeys::Lang, 0);
    MenuController& menu = open();
    EXPECT_EQ(text(menu.widgets.texts[5]), "MAILLOT");
    EXPECT_EQ(text(menu.widgets.saveLabel), "SAVE CHANGES");
    EXPECT_EQ(text(menu.widgets.multiplayerlabel), "MULTIPLAYER");
    choose(menu, 8);
    EXPECT_EQ(text(menu.widgets.texts[5]), "衣服");
    EXPECT_EQ(text(menu.widgets.texts[10]), "裤子 2");
    EXPECT_EQ(text(menu.widgets.texts[2]), "确定");
    EXPECT_EQ(text(menu.widgets.saveLabel), "保存更改");
    EXPECT_EQ(text(menu.widgets.endlessModeLabel2), "无止境:");
    EXPECT_EQ(text(menu.widgets.GETMORETOKENS), "免费领取更多金币");
    // This caption is not read through a widgets field but found as the text below the object
    // named Kit.
    EXPECT_EQ(text(object("Kit").getComponentInChildren<UiText>()), "服装");
    // The CopyMaillot caption is read after this handler has run, so it must be Chinese by then
    // too.
    menu.Clothes();
    EXPECT_EQ(text(object("CopyMaillot").getComponentInChildren<UiText>()), "衣服 > 裤子");
    EXPECT_EQ(text(menu.widgets.texts[3]), "1 / 10") << "the pattern numbers keep their own text";
}

TEST_F(MenuLanguage, GermanLastsForThisVisitOnly) {
    prefs().setInt(ProfileKeys::Lang, 0);
    MenuController& menu = open();
    choose(menu, 6);
    EXPECT_EQ(text(menu.widgets.languageLabel), "SPRACHE");
    // The choice changes the open menu but not the stored index, so the second open() starts from
    // 0 again and the toggles must show English, not German.
    EXPECT_EQ(prefs().getInt(ProfileKeys::Lang), 0);

    MenuController& again = open();
    EXPECT_EQ(again.context().lang, 0);
    EXPECT_EQ(text(again.widgets.languageLabel), "LANGUAGE");
    EXPECT_TRUE(toggle(again, 0).isOn());
    EXPECT_FALSE(toggle(again, 6).isOn());
}

// With no toggle on there is no choice to read, so the handler must leave the current language
// alone. Starting from 3 makes a fall back to index 0 or to the default 8 visible.
TEST_F(MenuLanguage, NoToggleOnKeepsTheLanguage) {
    prefs().setInt(ProfileKeys::Lang, 3);
    MenuController& menu = open();
    for (int k = 0; k < MenuController::kLanguageToggles; ++k) {
        toggle(menu, k).setIsOnWithoutNotify(false);
    }
    // Called directly because the silent changes above do not run the handler.
    menu.ChangeLanguage();
    EXPECT_EQ(menu.context().lang, 3);
    EXPECT_EQ(text(menu.widgets.controlLabel), "COMMANDE");
}

}  // namespace
}  // namespace velorun::test
