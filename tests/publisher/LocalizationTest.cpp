/*
 * Checks how overlay words and pictures are picked by language, from parsing the
 * key=Chinese=English lines to the widgets that show the result. The language comes from the
 * stored "lang" value or, when there is none, from the test flag and channel. Lookups then read
 * one of the two columns, and widgets pick up a change when the next frame runs. The manager is
 * shared between engines, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "publisher/Constant.h"
#include "publisher/LocalizationImage.h"
#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"

namespace velorun {
namespace {

class Localization : public ::testing::Test {
  protected:
    // Reset on both sides: the manager outlives the fixture's engine, and a language left by one
    // test would otherwise reach the next.
    void SetUp() override { LocalizationManager::resetForTests(); }
    void TearDown() override { LocalizationManager::resetForTests(); }
    Engine engine;
};

TEST_F(Localization, TheChannelChoosesTheFirstLanguage) {
    struct Case {
        bool test;
        const char* channel;
        const char* lang;
    };
    // The test flag outranks the channel: "overseas" gives "en" on a live build but "zh" in test
    // mode.
    for (const Case c :
         {Case{false, "overseas", "en"}, Case{true, "overseas", "zh"}, Case{false, "vivo", "zh"}}) {
        LocalizationManager::resetForTests();
        // A new engine starts without a stored "lang"; otherwise the "en" written by the first
        // case would be kept and the second could not read "zh".
        Engine e;
        auto& bridge = e.world().createObject("Constant").addComponent<Constant>();
        bridge.isTest = c.test;
        bridge.sChannel = c.channel;
        // The bridge's fields are filled before this frame, and the manager is first asked for
        // after it, because the first request settles the language and stores it.
        e.step(0.02f);
        LocalizationManager& m = LocalizationManager::GetInstance(e);
        EXPECT_EQ(m.language, c.lang) << c.channel;
        EXPECT_EQ(e.prefs().getString("lang"), c.lang) << c.channel;
    }
}

TEST_F(Localization, AStoredLanguageIsKeptAndAnyOtherCodeReadsEnglish) {
    engine.prefs().setString("lang", "fr");
    LocalizationManager& m = LocalizationManager::GetInstance(engine);
    // The unknown code itself is kept, not replaced by "en"; only the lookup below falls back to
    // the English column.
    EXPECT_EQ(m.language, "fr");
    ASSERT_NE(m.GetValue("exit"), nullptr);
    EXPECT_EQ(*m.GetValue("exit"), "Exit");
    m.setLang("zh");
    EXPECT_EQ(*m.GetValue("exit"), "退出游戏");
    EXPECT_EQ(engine.prefs().getString("lang"), "zh");
    EXPECT_EQ(m.GetValue("no such key"), nullptr);
}

TEST_F(Localization, TheFileFormatAndItsFaults) {
    LocalizationManager m;
    Log::Capture log;
    const int added = m.load("a=甲=A\nb=乙=B=ignored\nshort=only\n\nb=重复=Again\nc=丙=C\r\nd==");
    // Counts a, b, c and d. The one-separator line, the blank line and the second b add nothing,
    // the fourth field of the first b is dropped, and "d==" counts because empty fields are still
    // fields.
    EXPECT_EQ(added, 4);
    m.language = "en";
    EXPECT_EQ(*m.GetValue("b"), "B");
    EXPECT_EQ(*m.GetValue("c"), "C\r");  // a carriage return belongs to the English text
    EXPECT_EQ(*m.GetValue("d"), "");
    EXPECT_EQ(m.GetValue("short"), nullptr);
    m.language = "zh";
    EXPECT_EQ(*m.GetValue("b"), "乙");  // the first of a repeated key stays
    std::string errors;
    for (const std::string& e : log.errors()) errors += e + "\n";
    EXPECT_NE(errors.find("repeated"), std::string::npos);
    EXPECT_NE(errors.find("fewer than three"), std::string::npos);
}

TEST_F(Localization, TheShippedFileHasOnlyWellFormedLines) {
    const auto text = engine.resources().loadText(LocalizationManager::kResource);
    ASSERT_TRUE(text);
    ASSERT_FALSE(text->empty());
    EXPECT_NE(text->back(), '\n');
    EXPECT_EQ(text->find('\r'), std::string::npos);
    LocalizationManager m;
    Log::Capture log;
    // The text does not end in a line break, so n breaks separate n + 1 lines. Equality with the
    // loaded count then proves that no line is blank, short or a repeat.
    const int lines = 1 + static_cast<int>(std::count(text->begin(), text->end(), '\n'));
    EXPECT_EQ(m.load(*text), lines);
    EXPECT_EQ(log.errorCount(), 0u);
    for (const char* key : {"reward", "moregame", "privacy", "service", "exit", "age", "language",
                            "clean", "health", "levelLocked", "notEnoughGold"}) {
        for (const char* lang : {"zh", "en"}) {
            // Setting the field directly switches the column without needing an engine or stored
            // preferences.
            m.language = lang;
            ASSERT_NE(m.GetValue(key), nullptr) << key;
            EXPECT_FALSE(m.GetValue(key)->empty()) << key << " " << lang;
        }
    }
}

TEST_F(Localization, WidgetsFollowALanguageSwitchOnTheNextFrame) {
    engine.prefs().setString("lang", "zh");
    GameObject& label = engine.world().createObject("Label");
    UiText& text = label.addComponent<UiText>();
    label.addComponent<LocalizationText>().key = "health";
    GameObject& picture = engine.world().createObject("Picture");
    UiImage& image = picture.addComponent<UiImage>();
    auto& localized = picture.addComponent<LocalizationImage>();
    localized.zh.texture = std::make_shared<Texture>(1, 1);
    localized.en.texture = std::make_shared<Texture>(2, 2);
    engine.step(0.02f);
    EXPECT_EQ(image.sprite().texture, localized.zh.texture);
    const std::string chinese = text.text();
    // An entry is one line of the file, so these two breaks can only come from "@@" marks turned
    // into line breaks.
    EXPECT_EQ(std::count(chinese.begin(), chinese.end(), '\n'), 2);
    EXPECT_EQ(chinese.find("@@"), std::string::npos);
    LocalizationManager::GetInstance(engine).setLang("en");
    engine.step(0.02f);
    EXPECT_EQ(image.sprite().texture, localized.en.texture);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(text.text().rfind("Health advice\n", 0), 0u);
    // A code with no picture keeps the one shown.
    LocalizationManager::GetInstance(engine).setLang("fr");
    engine.step(0.02f);
    EXPECT_EQ(image.sprite().texture, localized.en.texture);
}

TEST_F(Localization, AMissingKeyShowsAnEmptyTextAndNamesTheKeyOnce) {
    Log::Capture capture;
    GameObject& label = engine.world().createObject("Label");
    UiText& text = label.addComponent<UiText>();
    text.setText("scene text");
    label.addComponent<LocalizationText>().key = "not in the file";
    engine.step(0.02f);
    engine.step(0.02f);
    EXPECT_EQ(text.text(), "");
    // Two frames have run, so a count of one shows that the error is not repeated each frame.
    EXPECT_EQ(capture.errorCount(), 1u);
    EXPECT_TRUE(capture.contains(Log::Level::Error, "not in the file"));
}

TEST(LineBreaks, EachMarkBecomesALineBreak) {
    EXPECT_EQ(LocalizationText::withLineBreaks("a@@b"), "a\nb");
    // Marks are taken in pairs from the left: four signs in a row give two breaks, and a single
    // sign stays as it is.
    EXPECT_EQ(LocalizationText::withLineBreaks("@@a@@@@"), "\na\n\n");
    EXPECT_EQ(LocalizationText::withLineBreaks("a@b"), "a@b");
}

}  // namespace
}  // namespace velorun
