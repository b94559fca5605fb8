/*
 * Runs the health notice scene and checks which channels show it, how long it stays, and which
 * languages it stores before the menu opens. NoticeRun registers the notice next to an empty menu
 * scene, so that the scene name alone tells where the game is. Each channel case loads the notice,
 * steps one frame to let it make its choice, and then either finds the menu at once or waits out
 * the timer. The remaining tests cover the timed call, the jump from the first scene, the scene
 * registration and a start without a bridge.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "publisher/Health.h"
#include "publisher/OverlayScene.h"
#include "scenes/HealthSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

// The notice scene between an empty first scene and an empty menu.
struct NoticeRun : OverlayScene {
    // The "none" channel is left in the base scene's initial state, since live() is called only
    // for the other channels. The menu must be registered even though it is empty, because the
    // notice loads it when it ends or is skipped.
    explicit NoticeRun(std::string_view channel) {
        if (channel != Channel::None) live(channel);
        engine.scenes().add(SceneRegistry::kMenuIndex, std::string(SceneRegistry::kMenu),
                            [](Engine&) {});
        engine.scenes().add(HealthSceneBuilder::kBuildIndex, std::string(HealthSceneBuilder::kName),
                            HealthSceneBuilder::build);
    }
};

// One row of the channel table: what the notice scene must do, and the overlay and menu languages
// it must leave in the preferences.
struct ChannelCase {
    const char* channel;
    bool notice;  // the notice shows for 4 s
    const char* overlayLang;
    int lang;
};

class HealthNotice : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(HealthNotice, ShowsForFourSecondsOrSkipsAndSetsBothLanguages) {
    const ChannelCase& c = GetParam();
    NoticeRun run(c.channel);
    // Earlier choices are replaced at every start.
    run.engine.prefs().setString(ProfileKeys::OverlayLang, "other");
    run.engine.prefs().setInt(ProfileKeys::Lang, 3);
    ASSERT_TRUE(run.engine.loadSceneNow(HealthSceneBuilder::kName));

    run.engine.step(OverlayScene::kFrame);
    EXPECT_EQ(run.engine.prefs().getString(ProfileKeys::OverlayLang), c.overlayLang);
    EXPECT_EQ(run.engine.prefs().getInt(ProfileKeys::Lang), c.lang);
    // A channel without a notice must reach the menu within this same frame, so there is no timing
    // left to check.
    if (!c.notice) {
        EXPECT_EQ(run.engine.sceneName(), "Menu") << "skipped at once";
        return;
    }
    // The lower-case "health" is the panel; the object carrying the Health component is named
    // "Health". Mixing the two up would make the lookup test the wrong object.
    GameObject* panel = run.engine.world().find("health");
    ASSERT_NE(panel, nullptr) << "the notice panel shows";
    // Stops 0.1 s short of the end, where the notice must still be up. The next 0.2 s carry the
    // run just past the end, so the change of scene is pinned to that narrow window.
    run.run(Health::kNoticeSeconds - 0.1f);
    EXPECT_EQ(run.engine.sceneName(), "health");
    run.run(0.2f);
    EXPECT_EQ(run.engine.sceneName(), "Menu");
}

// The last argument names each test after its channel. GoogleTest needs such names to be unique
// and made of letters, digits or underscores, which also limits what a new row may use.
INSTANTIATE_TEST_SUITE_P(
    Channels, HealthNotice,
    ::testing::Values(ChannelCase{"none", false, "zh", 8}, ChannelCase{"overseas", false, "en", 0},
                      ChannelCase{"hwedu", false, "zh", 8}, ChannelCase{"xiaomi", true, "zh", 8},
                      ChannelCase{"oppo", true, "zh", 8}, ChannelCase{"hw", true, "zh", 8}),
    [](const auto& info) { return std::string(info.param.channel); });

TEST(HealthNoticeTiming, FollowsGameTimeOfItsTimedCall) {
    NoticeRun run("vivo");
    ASSERT_TRUE(run.engine.loadSceneNow(HealthSceneBuilder::kName));
    run.engine.step(OverlayScene::kFrame);
    // The wait is a timed call by name on the component, so it can be queried while it is pending.
    // The name has to match the one used when the call is scheduled.
    EXPECT_TRUE(
        run.engine.world().find("Health")->getComponent<Health>()->isInvoking("DownHealth"));
    run.run(Health::kNoticeSeconds + 0.1f);
    EXPECT_EQ(run.engine.sceneName(), "Menu");
}

TEST(HealthNoticeStart, TheFirstSceneGoesToTheNoticeUnlessItIsTheNotice) {
    NoticeRun run("xiaomi");
    // The run begins in the menu scene, so that Initialize has somewhere to leave. The change of
    // scene shows after the next frame.
    ASSERT_TRUE(run.engine.loadSceneNow(SceneRegistry::kMenu));
    Health::Initialize(run.engine);
    run.engine.step(OverlayScene::kFrame);
    EXPECT_EQ(run.engine.sceneName(), "health");

    // The load count is compared because the scene name could not reveal a reload: it would be
    // "health" in either case.
    const auto loads = run.engine.scenesLoaded();
    Health::Initialize(run.engine);
    run.engine.step(OverlayScene::kFrame);
    EXPECT_EQ(run.engine.scenesLoaded(), loads) << "already on the notice: nothing reloads";
}

TEST(HealthNoticeStart, TheGameRegistersTheNoticeBesideTheMenuAndRaces) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    const auto* notice = engine.scenes().byName(HealthSceneBuilder::kName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->buildIndex, HealthSceneBuilder::kBuildIndex);
    // Indices 0 to 3 must remain filled, so adding the notice may not displace a scene that is
    // loaded by index.
    for (int index = 0; index <= 3; ++index) EXPECT_NE(engine.scenes().byIndex(index), nullptr);
}

TEST(HealthNoticeStart, WithoutABridgeTheNoticeBehavesAsInTestMode) {
    Engine engine;
    GameObject& panel = engine.world().createObject("health");
    // The panel is assigned before the first frame, when the component decides whether to show it.
    // With no Constant in this world, the panel is hidden and the languages match the "none" row
    // above.
    engine.world().createObject("Health").addComponent<Health>().health = &panel;
    engine.step(OverlayScene::kFrame);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(engine.prefs().getString(ProfileKeys::OverlayLang), "zh");
    EXPECT_EQ(engine.prefs().getInt(ProfileKeys::Lang), 8);
}

}  // namespace
}  // namespace velorun
