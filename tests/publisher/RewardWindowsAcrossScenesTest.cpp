/*
 * Checks who writes the level flags when the level reward is claimed: the live menu, or the window
 * itself once no menu exists. Each test loads a scene, clicks the window's claim button and then
 * confirms the video by hand, in that order, because the claim leaves a reward pending and the
 * confirmation pays it. The flags are read back from the stored preferences, which outlive the
 * scenes.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/MenuController.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/ui/UiButton.h"
#include "publisher/OverlayScene.h"
#include "publisher/PublisherLevelFlags.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"
#include "publisher/RewardWindowsBuilder.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

// Differs from the publisher's own flag count, so the number of flags written shows which side did
// the writing.
constexpr int kMenuFlags = 3;

// A menu scene whose controller keeps three publisher level flags, and a race scene without
// one; the reward windows live across both.
struct TwoScenes : OverlayScene {
    TwoScenes() {
        live("xiaomi");
        host.videoSeconds = 1000.0f;  // confirmed by the test
        engine.scenes().add(0, "Menu", [](Engine& e) {
            PublisherServices::addBridge(e.world());
            GameObject& holder = e.world().createObject("MenuController");
            auto& menu = holder.addComponent<MenuController>();
            for (int i = 0; i < kMenuFlags; ++i) {
                menu.widgets.Locked.push_back(&e.world().createObject("Lock", &holder));
            }
        });
        engine.scenes().add(1, "Race", [](Engine& e) { PublisherServices::addBridge(e.world()); });
        // The windows get ready in a first frame on the race scene.
        engine.loadSceneNow("Race");
        engine.step(kFrame);
    }
    // Opens the window through the canvas, then clicks its claim button directly, without touch
    // input. Nothing is granted until confirm() runs.
    void claimLevelWindow() {
        RewardCanvas& canvas = *RewardController::Instance()->currentCanvas;
        canvas.ShowThisRewardPanel(RewardWindowsBuilder::kUnlockReward);
        for (GameObject* w : canvas.rewardPanels) {
            if (w->name() != RewardWindowsBuilder::kUnlockReward) continue;
            w->transform().find("GetBtn")->gameObject().getComponent<UiButton>()->click();
        }
    }
    void confirm() { engine.world().findObjectOfType<RewardNode>()->RewardSuccess(); }
    int flag(int i) { return engine.prefs().getInt(ProfileKeys::levelFlag(i)); }
};

TEST(LevelRewardAcrossScenes, WithTheMenuAliveTheMenuOpensItsOwnFlags) {
    TwoScenes s;
    ASSERT_TRUE(s.engine.loadSceneNow("Menu"));
    ASSERT_NE(MenuController::instance(), nullptr);
    s.claimLevelWindow();
    s.confirm();
    for (int i = 0; i < kMenuFlags; ++i) EXPECT_EQ(s.flag(i), 1) << i;
    // The menu holds flags 0, 1 and 2, so key 3 must stay absent.
    EXPECT_FALSE(s.engine.prefs().hasKey(ProfileKeys::levelFlag(kMenuFlags)))
        << "the menu's own count of flags";
}

TEST(LevelRewardAcrossScenes, ClaimedAfterTheMenuIsGoneTheWindowWritesTheFlagsItself) {
    TwoScenes s;
    ASSERT_TRUE(s.engine.loadSceneNow("Menu"));
    ASSERT_TRUE(s.engine.loadSceneNow("Race"));
    // Loading the race scene must clear the menu's static instance, or the claim would go to a
    // controller that is gone.
    EXPECT_EQ(MenuController::instance(), nullptr);
    s.claimLevelWindow();
    s.confirm();
    for (int i = 0; i < PublisherLevelFlags::kFlagCount; ++i) EXPECT_EQ(s.flag(i), 1) << i;
}

TEST(LevelRewardAcrossScenes, ClaimedInARaceTheFlagsAreWaitingForTheNextMenu) {
    TwoScenes s;
    // A flag already open must still read 1 after the claim.
    s.engine.prefs().setInt(ProfileKeys::levelFlag(4), 1);
    s.claimLevelWindow();
    s.confirm();
    for (int i = 0; i < PublisherLevelFlags::kFlagCount; ++i) EXPECT_EQ(s.flag(i), 1) << i;
    ASSERT_TRUE(s.engine.loadSceneNow("Menu"));
    EXPECT_EQ(s.flag(0), 1);
}

}  // namespace
}  // namespace velorun
