/*
 * Drives the reward windows from opening to payment, and the pulsing button effect, on a simulated
 * host. A window is shown by name through the canvas, a click on its claim button starts a video,
 * and the reward node's success call then pays whatever is pending. Results are read from the
 * stored preferences, from the states and calls the host recorded, and from the captured log. The
 * animation tests set the time scale near zero and keep stepping frames, which separates effects
 * on real time from those on game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/UiButton.h"
#include "publisher/ButtonScaleEff.h"
#include "publisher/OverlayScene.h"
#include "publisher/PublisherLevelFlags.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"
#include "publisher/RewardPanel.h"
#include "publisher/RewardWindowsBuilder.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

// Close to zero but not zero: 60 frames of 1/60 s advance game time by just 0.0001 s, while real
// time advances by a full second.
constexpr float kPause = 0.0001f;

// The run's reward windows with a live host whose videos play until confirmed by hand.
struct Windows : OverlayScene {
    // The bridge is added after live(), so it meets a host that is already out of test mode. The
    // canvas is read after one frame because the controller picks it during start-up.
    Windows() {
        live("xiaomi");
        host.videoSeconds = 1000.0f;  // confirmed by the test, not by time
        addBridge();
        engine.step(kFrame);
        canvas = RewardController::Instance()->currentCanvas;
    }
    // The window of that name in the shown set.
    GameObject& shownWindow(std::string_view name) const {
        for (GameObject* w : canvas->rewardPanels) {
            if (w->name() == name) return *w;
        }
        // A name that matches nothing yields the first window, so the set must not be empty here.
        return *canvas->rewardPanels.front();
    }
    RewardPanel& panel(std::string_view name) const {
        return *shownWindow(name).getComponent<RewardPanel>();
    }
    // Clicks the button component itself, so a press needs no pointer position and takes no frame.
    // The button must be a child the window's transform can find by that name.
    void press(std::string_view windowName, const char* button) {
        GameObject& w = shownWindow(windowName);
        w.transform().find(button)->gameObject().getComponent<UiButton>()->click();
    }
    // Stands in for the end of a video. It can be called with nothing pending, which the tests use
    // to prove that a second confirmation pays nothing.
    void confirm() { engine.world().findObjectOfType<RewardNode>()->RewardSuccess(); }
    int gold() { return engine.prefs().getInt(ProfileKeys::Gold); }
    // Counts how often one state was sent, whatever else the host heard before or after it.
    int statesSentCount(int state) const {
        const auto& s = host.statesSent();
        return static_cast<int>(std::count(s.begin(), s.end(), state));
    }

    RewardCanvas* canvas = nullptr;
};

TEST(RewardWindows, TheLandscapeSetIsChosenAndEverythingStartsHidden) {
    Windows w;
    ASSERT_NE(w.canvas, nullptr);
    EXPECT_EQ(w.canvas->gameObject().name(), RewardController::kLandscapeCanvas);
    // The portrait set is inactive, so an ordinary search would miss it and this one has to
    // include inactive objects.
    EXPECT_FALSE(
        w.engine.world().findIncludingInactive(RewardController::kPortraitCanvas)->activeSelf());
    EXPECT_FALSE(w.canvas->rewardPanel->activeSelf());
    for (GameObject* window : w.canvas->rewardPanels) EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(RewardController::Instance()->isReward) << "the host's answer at start";
}

TEST(RewardWindows, ATokenWindowPaysOncePerCompletedVideo) {
    Windows w;
    w.engine.prefs().setInt(ProfileKeys::Gold, 50);
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kFreeReward);
    w.run(0.5f);
    w.press(RewardWindowsBuilder::kFreeReward, "GetBtn");
    // The window closes on the claim itself, before the video has ended.
    EXPECT_FALSE(w.shownWindow(RewardWindowsBuilder::kFreeReward).activeSelf());
    EXPECT_EQ(w.gold(), 50) << "nothing before the video is confirmed";
    w.confirm();
    // The window pays 1000 on top of the 50 already stored.
    EXPECT_EQ(w.gold(), 1050);
    w.confirm();
    EXPECT_EQ(w.gold(), 1050) << "a repeated confirmation pays nothing";

    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kFreeReward);
    // A new claim arms the payment again: 1050 plus 1000 gives 2050.
    w.press(RewardWindowsBuilder::kFreeReward, "GetBtn");
    w.confirm();
    EXPECT_EQ(w.gold(), 2050) << "the next video pays again";
}

TEST(RewardWindows, AVideoNeverConfirmedPaysNothing) {
    Windows w;
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kFreeReward);
    w.press(RewardWindowsBuilder::kFreeReward, "GetBtn");
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kBikeReward);
    w.press(RewardWindowsBuilder::kBikeReward, "GetBtn");  // replaces the pending video
    w.confirm();
    // One confirmation arrives for two claims. It belongs to the bike window, which grants no
    // gold, so the abandoned token claim must not be paid by it.
    EXPECT_EQ(w.gold(), 0);
}

TEST(RewardWindows, TheLevelWindowOpensEveryPublisherLevelWithNoMenuAlive) {
    Windows w;
    Prefs& prefs = w.engine.prefs();
    // One flag is open beforehand, to show that the grant copes with a mix of open and missing
    // flags.
    prefs.setInt(ProfileKeys::levelFlag(0), 1);
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kUnlockReward);
    w.press(RewardWindowsBuilder::kUnlockReward, "GetBtn");
    // The claim alone must not write flags; the key appears after the confirmation.
    EXPECT_FALSE(prefs.hasKey(ProfileKeys::levelFlag(5)));
    w.confirm();
    for (int i = 0; i < PublisherLevelFlags::kFlagCount; ++i) {
        EXPECT_EQ(prefs.getInt(ProfileKeys::levelFlag(i)), 1) << i;
    }
    // The grant stops at the last publisher level and creates no key beyond it.
    EXPECT_FALSE(prefs.hasKey(ProfileKeys::levelFlag(PublisherLevelFlags::kFlagCount)));
}

TEST(RewardWindows, TheBikeWindowAndTheDoubleClaimGrantNothing) {
    Windows w;
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kBikeReward);
    w.press(RewardWindowsBuilder::kBikeReward, "GetBtn");
    w.confirm();
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kFreeReward);
    w.press(RewardWindowsBuilder::kFreeReward, "DoubleBtn");
    // The double button goes through the same confirmation as a claim, yet the gold stays at 0.
    w.confirm();
    EXPECT_EQ(w.gold(), 0);
    // Absence of the key is tested, not a value of 0, so even a written zero would fail. Flag 0 is
    // left out of this check.
    for (int i = 1; i < PublisherLevelFlags::kFlagCount; ++i) {
        EXPECT_FALSE(w.engine.prefs().hasKey(ProfileKeys::levelFlag(i)));
    }
}

TEST(RewardWindows, ClosingReportsTheKindUnlessToldNotToAndAlwaysClosesTheIcon) {
    Windows w;
    // Read from a default panel so that the wait follows the delay if it changes. The extra second
    // leaves room for the button to grow in.
    const float closeShows = RewardPanel{}.delayTime + 1.0f;
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kUnlockReward);
    w.run(closeShows);
    w.press(RewardWindowsBuilder::kUnlockReward, RewardPanel::kCloseButton);
    EXPECT_EQ(w.statesSentCount(RewardCanvas::kLevelWindow), 1);
    EXPECT_FALSE(w.canvas->rewardPanel->activeSelf());

    // With this switch off, closing must not send the window's kind to the host.
    w.panel(RewardWindowsBuilder::kBikeReward).isChangeState = false;
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kBikeReward);
    w.run(closeShows);
    // Taken after the wait, so calls made while opening the window are not counted as part of
    // closing it.
    const auto before = w.host.callsMade().size();
    w.press(RewardWindowsBuilder::kBikeReward, RewardPanel::kCloseButton);
    EXPECT_EQ(w.statesSentCount(RewardCanvas::kBikeWindow), 0);
    // Exactly one new call is allowed: the one that closes the icon. A state report here would
    // make it two.
    ASSERT_EQ(w.host.callsMade().size(), before + 1);
    EXPECT_EQ(w.host.callsMade().back(), "closeNativeIcon");
}

TEST(RewardWindows, OpeningOneWindowHidesTheOthers) {
    Windows w;
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kFreeReward);
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kBikeReward);
    EXPECT_FALSE(w.shownWindow(RewardWindowsBuilder::kFreeReward).activeSelf());
    EXPECT_TRUE(w.shownWindow(RewardWindowsBuilder::kBikeReward).activeSelf());
    // The shared parent panel stays active when one window replaces another; only the windows
    // inside it swap.
    EXPECT_TRUE(w.canvas->rewardPanel->activeSelf());
}

TEST(RewardWindowAnimation, RunsOnRealTimeWhileTheRaceIsPaused) {
    Windows w;
    // Set before the window opens, so the whole animation runs under the pause. Anything driven by
    // game time would hardly move in these frames.
    w.engine.time().setTimeScale(kPause);
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kFreeReward);
    Transform& t = w.shownWindow(RewardWindowsBuilder::kFreeReward).transform();
    // No frame has run yet, so the start size must be applied by the call that shows the window,
    // or it would flash at full size first.
    EXPECT_FLOAT_EQ(t.localScale().x, RewardCanvas::kStartScale);
    float peak = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        w.engine.step(OverlayScene::kFrame);
        // The overshoot lasts a few frames at most, so the largest scale is kept while stepping
        // instead of being read at the end.
        peak = std::max(peak, t.localScale().x);
    }
    EXPECT_GE(peak, RewardCanvas::kOvershoot) << "overshoots";
    EXPECT_LE(t.localScale().x, 1.0f) << "then settles just below 1";
    EXPECT_GT(t.localScale().x, 0.9f);

    // The close button waits its delay in real time, then grows in.
    GameObject& close = t.find(RewardPanel::kCloseButton)->gameObject();
    // One real second has passed here, and the close button is still waiting.
    EXPECT_FALSE(close.activeSelf());
    w.run(RewardPanel{}.delayTime + 1.0f);
    EXPECT_TRUE(close.activeSelf());
    EXPECT_GE(close.transform().localScale().x, 1.0f);
}

TEST(RewardWindowAnimation, WithoutAnimationOrDelayEverythingShowsAtOnceAtFullSize) {
    Windows w;
    // Both switches are changed before the window is shown, since they are consulted on opening.
    // No frame is stepped afterwards, so the full sizes must be set within the call itself.
    RewardController::Instance()->isShowAni = false;
    RewardController::Instance()->isDelayShows = false;
    w.canvas->ShowThisRewardPanel(RewardWindowsBuilder::kFreeReward);
    GameObject& window = w.shownWindow(RewardWindowsBuilder::kFreeReward);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_FLOAT_EQ(window.transform().localScale().x, 1.0f);
    GameObject& close = window.transform().find(RewardPanel::kCloseButton)->gameObject();
    EXPECT_TRUE(close.activeSelf());
    EXPECT_FLOAT_EQ(close.transform().localScale().x, 1.0f);
}

TEST(RewardWindowSetup, MissingPartsAreReportedAndLeaveTheSetUnusable) {
    // Capturing starts before the objects exist, so that errors from their set-up are caught too.
    Log::Capture log;
    Engine engine;
    GameObject& hub = engine.world().createObject("Hub");
    auto& controller = hub.addComponent<RewardController>();
    GameObject& set = engine.world().createObject("Set");
    auto& canvas = set.addComponent<RewardCanvas>();
    // Set-up runs in this frame and finds neither a usable set nor the panel parts, because both
    // objects were created bare.
    engine.step(OverlayScene::kFrame);
    EXPECT_EQ(controller.currentCanvas, nullptr);
    EXPECT_EQ(canvas.rewardPanel, nullptr);
    // Showing a window on the incomplete set must end in an error line, not in a null access.
    canvas.ShowThisRewardPanel("FreeReward");
    EXPECT_TRUE(log.contains(Log::Level::Error, "reward canvas not found"));
    EXPECT_TRUE(log.contains(Log::Level::Error, "未找到指定对象，无法初始化"));
    EXPECT_TRUE(log.contains(Log::Level::Error, "未找到指定对象，请添加后再试"));
}

// A pulsing button on its own object.
struct Pulse : OverlayScene {
    explicit Pulse(float start = ButtonScaleEff::kDefaultStart,
                   float end = ButtonScaleEff::kDefaultEnd) {
        GameObject& o = engine.world().createObject("Button");
        // Kept inactive while the bounds are filled in, because the effect checks them when the
        // button is activated. A test may also change the time scale before it shows the button.
        o.setActive(false);
        effect = &o.addComponent<ButtonScaleEff>();
        effect->scaleStartValue = start;
        effect->scaleEndValue = end;
        button = &o;
    }
    GameObject* button = nullptr;
    ButtonScaleEff* effect = nullptr;
};

TEST(ButtonPulse, GrowsAndShrinksBetweenItsBoundsOnGameTime) {
    Pulse p;
    p.button->setActive(true);
    float high = 0.0f;
    // Starts above any size the pulse reaches, so the first sample taken replaces it.
    float low = 10.0f;
    for (int frame = 0; frame < 240; ++frame) {
        p.engine.step(OverlayScene::kFrame);
        high = std::max(high, p.button->transform().localScale().x);
        // The first two seconds are skipped. The button starts out small, and that size would
        // otherwise pass for a shrink.
        if (frame > 120) low = std::min(low, p.button->transform().localScale().x);
    }
    EXPECT_NEAR(high, ButtonScaleEff::kDefaultEnd, 0.1f);
    EXPECT_LT(low, 1.2f) << "shrinks again";
    EXPECT_FALSE(p.effect->animator->enabled()) << "the animator waits for a pause";
}

TEST(ButtonPulse, WrongBoundsAreCorrectedWithAnErrorLine) {
    Log::Capture log;
    Pulse p(1.5f, 1.2f);
    p.button->setActive(true);
    // A start of 1.5 above an end of 1.2 is no valid range, so both bounds are replaced, not just
    // one of them.
    EXPECT_FLOAT_EQ(p.effect->scaleStartValue, 1.0f);
    EXPECT_FLOAT_EQ(p.effect->scaleEndValue, 1.4f);
    EXPECT_TRUE(log.contains(Log::Level::Error, "缩放参数错误，请重新设置"));
}

TEST(ButtonPulse, AButtonShownOnAPausedGamePulsesByItsAnimator) {
    Pulse p;
    p.engine.time().setTimeScale(kPause);
    p.button->setActive(true);
    // No frame is stepped, so the choice between the script and the animator must be made at
    // activation.
    EXPECT_TRUE(p.effect->animator->enabled());
}

TEST(ButtonPulse, APauseHandsThePulseToTheAnimatorOnRealTime) {
    Pulse p;
    p.button->setActive(true);
    // Lets the script pulse on game time first, so the pause arrives in the middle of a running
    // pulse.
    p.run(0.2f);
    p.engine.time().setTimeScale(kPause);
    p.engine.step(OverlayScene::kFrame);
    p.engine.step(OverlayScene::kFrame);
    ASSERT_TRUE(p.effect->animator->enabled());
    // On scaled time the animator would stand still along with the game.
    EXPECT_EQ(p.effect->animator->updateMode(), AnimationUpdateMode::UnscaledTime);
    float high = 0.0f;
    float low = 10.0f;
    for (int frame = 0; frame < 60; ++frame) {
        p.engine.step(OverlayScene::kFrame);
        high = std::max(high, p.button->transform().localScale().x);
        low = std::min(low, p.button->transform().localScale().x);
    }
    // A frozen button would give a difference of 0; the range covers one second of real time.
    EXPECT_GT(high - low, 0.2f) << "keeps pulsing while the game is paused";
}

}  // namespace
}  // namespace velorun
