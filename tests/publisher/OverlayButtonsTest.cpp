/*
 * Checks which overlay buttons appear for a channel and age rating, and what each does when
 * clicked. The visibility rule is tested first as a plain function of a few facts, then on the
 * objects that OverlayBuilder makes in a scene. The channel, rating and native icon flag must be
 * set before the build, since they decide what is shown. Clicks act on the recording host, the
 * stored preferences or the engine, while label changes and scene reloads need a further frame.
 * The last test follows a full profile reset through to the rebuilt first-run profile.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "publisher/ButtonMgr.h"
#include "publisher/OverlayBuilder.h"
#include "publisher/OverlayScene.h"
#include "publisher/RewardController.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

using BTN = ButtonMgr::BTN;

// Shown kinds for one channel and rating; every kind not listed must stay hidden.
struct VisibilityCase {
    const char* channel;
    int age;
    bool reward;
    bool nativeIcon;
    std::vector<BTN> shown;
};

// The parameterised test walks this list, so a new kind must be added here or its visibility goes
// unchecked.
const std::vector<BTN> kAllKinds = {BTN::REWARD, BTN::MOREGAME, BTN::YINSI, BTN::KEFU,
                                    BTN::EXIT,   BTN::AGE,      BTN::LANG,  BTN::NATIVEICON,
                                    BTN::AgeBt,  BTN::Clean};

class OverlayVisibility : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(OverlayVisibility, ShowsExactlyTheButtonsOfTheChannelAndRating) {
    const VisibilityCase& c = GetParam();
    const ButtonMgr::Facts facts{c.channel, c.age, c.reward, c.nativeIcon};
    for (BTN kind : kAllKinds) {
        // A kind missing from the row is expected to be hidden, so each row tests what must not
        // appear as well as what must.
        const bool expected = std::find(c.shown.begin(), c.shown.end(), kind) != c.shown.end();
        EXPECT_EQ(ButtonMgr::shownFor(kind, facts), expected)
            << "kind " << static_cast<int>(kind) << " on " << c.channel << " rated " << c.age;
    }
}

// The rows for "hwiaa" at 17, 18 and 19 bracket one rule: AgeBt shows on either side of 18 but not
// at 18 itself, so it is a test for equality and not a threshold. AGE stays visible in all three.
INSTANTIATE_TEST_SUITE_P(
    Channels, OverlayVisibility,
    ::testing::Values(
        // Test mode: channel "none", rated 18, no rewards.
        VisibilityCase{"none", 18, false, false, {BTN::EXIT, BTN::AGE}},
        VisibilityCase{"none", 18, false, true, {BTN::EXIT, BTN::AGE, BTN::NATIVEICON}},
        VisibilityCase{"xiaomi", 8, true, false, {BTN::REWARD, BTN::YINSI, BTN::EXIT, BTN::AGE}},
        VisibilityCase{
            "oppo", 12, false, false, {BTN::MOREGAME, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}},
        VisibilityCase{"vivo", 8, false, false, {BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}},
        VisibilityCase{"hwedu", 8, false, false, {BTN::YINSI, BTN::KEFU, BTN::EXIT}},
        VisibilityCase{"overseas", 8, true, false, {BTN::REWARD, BTN::EXIT}},
        VisibilityCase{"hw",
                       16,
                       false,
                       false,
                       {BTN::YINSI, BTN::EXIT, BTN::AGE, BTN::LANG, BTN::AgeBt, BTN::Clean}},
        VisibilityCase{
            "hw", 18, false, false, {BTN::YINSI, BTN::EXIT, BTN::AGE, BTN::LANG, BTN::Clean}},
        VisibilityCase{
            "hwiaa", 17, false, false, {BTN::YINSI, BTN::EXIT, BTN::AGE, BTN::AgeBt, BTN::Clean}},
        VisibilityCase{"hwiaa", 18, false, false, {BTN::YINSI, BTN::EXIT, BTN::AGE, BTN::Clean}},
        VisibilityCase{
            "hwiaa", 19, false, false, {BTN::YINSI, BTN::EXIT, BTN::AGE, BTN::AgeBt, BTN::Clean}}));

TEST(OverlayVisibility, AnUnknownKindNeverShows) {
    // Both facts flags are on and the channel is a live one, so only the unknown kind can be the
    // reason for a false result.
    EXPECT_FALSE(ButtonMgr::shownFor(static_cast<BTN>(1), {"hw", 8, true, true}));
    EXPECT_FALSE(ButtonMgr::shownFor(static_cast<BTN>(42), {"oppo", 8, true, true}));
}

// The menu's overlay as the builder makes it, on a live channel.
struct BuiltOverlay : OverlayScene {
    BuiltOverlay(std::string_view channel, int age, bool nativeIcon = true) {
        // For "none" the scene is left in test mode, and the age argument is then not used.
        if (channel != Channel::None) live(channel, age);
        // The controller is shared by all scenes, so the flag is written on each construction, and
        // before the build, or the value of an earlier test would decide whether the icon shows.
        RewardController::Instance()->isShowNativeIcon = nativeIcon;
        addBridge();
        OverlayBuilder::build(engine.world());
    }
    GameObject* object(std::string_view name) { return engine.world().findIncludingInactive(name); }
    bool shown(std::string_view name) {
        // A missing object and a hidden one both read as false. Only the object's own flag is
        // looked at, not those of its parents.
        GameObject* o = object(name);
        return o && o->activeSelf();
    }
};

TEST(OverlayOnScreen, TestModeShowsOnlyExitTheAgeTextAndTheNativeIcon) {
    BuiltOverlay o("none", 18);
    for (const char* hidden :
         {"Privacy", "Service", "MoreGame", "Video", "Clean", "LangSwitch", "AgeButton"}) {
        EXPECT_FALSE(o.shown(hidden)) << hidden;
    }
    EXPECT_TRUE(o.shown("Exit"));
    EXPECT_TRUE(o.shown("NativeIcon"));
    GameObject* badge = o.object("AgeBadge");
    ASSERT_TRUE(badge && badge->activeSelf());
    // The badge has two faces: at 18 it shows the text child, and at a rating with a picture, such
    // as 12 below, the image child.
    EXPECT_FALSE(badge->transform().find("img")->gameObject().activeSelf());
    EXPECT_TRUE(badge->transform().find("Text")->gameObject().activeSelf());
}

TEST(OverlayOnScreen, HuaweiShowsTheLanguageResetAndAgeButtonWithTheRatingPicture) {
    BuiltOverlay o("hw", 12, false);
    EXPECT_TRUE(o.shown("LangSwitch"));
    EXPECT_TRUE(o.shown("Clean"));
    EXPECT_TRUE(o.shown("Privacy"));
    EXPECT_FALSE(o.shown("NativeIcon"));
    // The rating is the last part of the resource key, so 12 is looked up as "My/Textrues/12". The
    // key must match letter for letter, including its spelling.
    auto picture = o.engine.resources().get<Texture>("My/Textrues/12");
    ASSERT_NE(picture, nullptr) << "the rating pictures are drawn at start-up";
    EXPECT_EQ(o.object("AgeButton")->getComponent<UiImage>()->sprite().texture, picture);
    GameObject* badge = o.object("AgeBadge");
    EXPECT_FALSE(badge->transform().find("Text")->gameObject().activeSelf());
    EXPECT_EQ(
        badge->transform().find("img")->gameObject().getComponent<UiImage>()->sprite().texture,
        picture);
}

TEST(OverlayOnScreen, RatingSeventeenShowsItsPictureAndAMissingPictureKeepsTheImage) {
    auto seventeen = std::make_shared<Texture>(4, 4);
    {
        OverlayScene s;
        // The picture has to be registered before the overlay is built, because the badge image is
        // checked straight after the build with no frame in between.
        s.engine.resources().add<Texture>("My/Textrues/17", seventeen);
        s.live("hwiaa", 17);
        s.addBridge();
        OverlayBuilder::build(s.engine.world());
        GameObject* badge = s.engine.world().findIncludingInactive("AgeBadge");
        EXPECT_EQ(
            badge->transform().find("img")->gameObject().getComponent<UiImage>()->sprite().texture,
            seventeen);
    }
    BuiltOverlay o("hwiaa", 5);  // no picture of rating 5
    EXPECT_TRUE(o.shown("AgeButton"));
    // Without a picture the button still appears, and its image is left without a sprite instead
    // of getting that of another rating.
    EXPECT_FALSE(o.object("AgeButton")->getComponent<UiImage>()->sprite().valid());
}

TEST(OverlayHandlers, ButtonsForwardToTheHost) {
    // This channel shows all three buttons clicked below: MoreGame, Privacy and the age badge.
    BuiltOverlay o("oppo", 8);
    o.object("MoreGame")->getComponent<UiButton>()->click();
    o.object("Privacy")->getComponent<UiButton>()->click();
    o.object("AgeBadge")->getComponent<UiButton>()->click();
    const auto& calls = o.host.callsMade();
    for (const char* method : {"moreGame", "clickYS", "clickAge"}) {
        // Asks only that the call was made. The host records other calls too, and neither order
        // nor count matters here.
        EXPECT_NE(std::find(calls.begin(), calls.end(), method), calls.end()) << method;
    }
    // Exit ends in a quit request to the engine, visible at once without running a frame.
    o.object("Exit")->getComponent<UiButton>()->click();
    EXPECT_TRUE(o.engine.quitRequested());
}

TEST(OverlayHandlers, TheVideoButtonPlaysAVideoThatGrantsNothing) {
    BuiltOverlay o("xiaomi", 8);
    // Starts from a known balance, so a grant of any size would show as a change from 10.
    o.engine.prefs().setInt(ProfileKeys::Gold, 10);
    ASSERT_TRUE(o.shown("Video"));
    o.object("Video")->getComponent<UiButton>()->click();
    EXPECT_EQ(o.engine.prefs().getInt(ProfileKeys::Gold), 10);
    const auto& calls = o.host.callsMade();
    // Unchanged gold alone would also pass if the click did nothing; the recorded call proves that
    // the video was asked for.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "openVideo"), calls.end());
}

TEST(OverlayHandlers, TheLanguageSwitchWritesTheOverlayLanguage) {
    BuiltOverlay o("hw", 8);
    GameObject* sw = o.object("LangSwitch");
    sw->transform().find("en")->gameObject().getComponent<UiButton>()->click();
    EXPECT_EQ(o.engine.prefs().getString(ProfileKeys::OverlayLang), "en");
    sw->transform().find("zh")->gameObject().getComponent<UiButton>()->click();
    EXPECT_EQ(o.engine.prefs().getString(ProfileKeys::OverlayLang), "zh");
}

// Every visible overlay word changes with the switch on the next frame, without a rebuild.
TEST(OverlayHandlers, TheLanguageSwitchChangesEveryOverlayTextOnTheNextFrame) {
    BuiltOverlay o("hw", 18);  // 18: the age badge shows its text
    o.engine.step(OverlayScene::kFrame);
    // A hidden label keeps what it had; it catches up when it is shown (start).
    const auto label = [&](const char* name) {
        GameObject* shown = o.object(name);
        if (!shown || !shown->activeInHierarchy()) return std::string("hidden");
        // The search includes inactive children. An object without a label returns "no text",
        // which matches neither language and so fails the comparison.
        UiText* text = shown->getComponentInChildren<UiText>(true);
        return text ? text->text() : std::string("no text");
    };
    struct Case {
        const char* object;
        const char* zh;
        const char* en;
    };
    const std::vector<Case> cases = {{"Privacy", "隐私政策", "Privacy policy"},
                                     {"Clean", "清除数据", "Clear data"},
                                     {"Exit", "退出游戏", "Exit"},
                                     {"Video", "看视频", "Video"},
                                     {"FreeRewardBtn", "免费金币", "Free tokens"},
                                     {"NativeIcon", "推荐", "AD"}};
    // Hidden rows are skipped in the comparison, so these three must be visible or the test could
    // pass without comparing a single word.
    for (const char* always : {"Privacy", "Clean", "Exit"}) ASSERT_TRUE(o.shown(always));
    const auto expect = [&](bool chinese) {
        for (const Case& c : cases) {
            const std::string now = label(c.object);
            if (now != "hidden") {
                EXPECT_EQ(now, chinese ? c.zh : c.en) << c.object;
            }
        }
    };
    expect(true);
    GameObject* sw = o.object("LangSwitch");
    // The click stores the language, but labels are rewritten only as a frame runs, hence the step
    // before each check.
    sw->transform().find("en")->gameObject().getComponent<UiButton>()->click();
    o.engine.step(OverlayScene::kFrame);
    expect(false);
    UiText* age = o.object("AgeBadge")
                      ->transform()
                      .find("Text")
                      ->gameObject()
                      .getComponentInChildren<UiText>(true);
    ASSERT_TRUE(age);
    // Only the word is translated. The rating on the second line stays the same in both languages.
    EXPECT_EQ(age->text(), "Age\n18+");
    sw->transform().find("zh")->gameObject().getComponent<UiButton>()->click();
    o.engine.step(OverlayScene::kFrame);
    expect(true);
    EXPECT_EQ(age->text(), "适龄\n18+");
}

TEST(ProfileReset, DeletesEverythingThenTheMenuStartRebuildsTheFirstRunProfile) {
    OverlayScene s;
    s.live("hw");
    int menuLoads = 0;
    // Loading replaces the scene's objects, so the callback adds the bridge and the overlay again
    // each time. The counter tells the first load from the reload.
    s.engine.scenes().add(0, "Menu", [&menuLoads](Engine& e) {
        ++menuLoads;
        PublisherServices::addBridge(e.world());
        OverlayBuilder::build(e.world());
    });
    ASSERT_TRUE(s.engine.loadSceneNow("Menu"));
    Prefs& prefs = s.engine.prefs();
    PlayerProfile profile(prefs);
    // Fills the profile as a menu start would, so that the keys checked after the reset really
    // existed before it.
    profile.writeMenuCreationFlags();
    profile.initialiseFirstRun();
    prefs.setInt(ProfileKeys::Gold, 4321);
    prefs.setString(ProfileKeys::Levels, "3333333333L00000000000");
    prefs.setInt(ProfileKeys::Music, 0);
    prefs.setString(ProfileKeys::OverlayLang, "en");

    s.engine.world().findIncludingInactive("Clean")->getComponent<UiButton>()->click();
    // Only the overlay language is left before the scene reloads.
    EXPECT_EQ(prefs.getString(ProfileKeys::OverlayLang), "zh");
    for (std::string_view key : {ProfileKeys::Gold, ProfileKeys::Levels, ProfileKeys::M1,
                                 ProfileKeys::Music, ProfileKeys::Bikes}) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
    EXPECT_FALSE(prefs.hasKey(ProfileKeys::levelFlag(0)));
    s.engine.step(OverlayScene::kFrame);
    // One load came from loadSceneNow above and the second from the reset.
    EXPECT_EQ(menuLoads, 2) << "the active scene reloads by its build index";

    // The menu's start-up after the reset.
    profile.writeMenuCreationFlags();
    profile.initialiseFirstRun();
    EXPECT_EQ(prefs.getInt(ProfileKeys::Gold), PlayerProfile::kFirstRunGold);
    EXPECT_EQ(prefs.getString(ProfileKeys::Levels), PlayerProfile::kFirstRunLevels);
    EXPECT_EQ(prefs.getString(ProfileKeys::Bikes), PlayerProfile::kFirstRunBikes);
    EXPECT_EQ(prefs.getInt(ProfileKeys::levelFlag(0)), 1);
    EXPECT_EQ(prefs.getInt(ProfileKeys::bikeFlag(0)), 1);
}

}  // namespace
}  // namespace velorun
