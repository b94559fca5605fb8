/*
 * Follows the card that stands in for a video: it counts down, swallows presses meant for the
 * screen behind it, pays at the end and disappears. The fixture puts a full-size button under the
 * card and counts its clicks, so a tap reveals whether the card is in the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "publisher/OverlayScene.h"
#include "publisher/SponsorCard.h"

namespace velorun {
namespace {

// A screen with one full-size button under the card, and a bridge outside test mode.
struct SponsorRun : OverlayScene {
    SponsorRun() {
        live("overseas");
        host.videoSeconds = 3.0f;
        UiBuilder ui(engine.world());
        ui.eventSystem();
        GameObject& canvas = ui.canvas("Screen").gameObject();
        // Fills the screen, so a tap in the middle hits it unless something lies on top.
        ui.button("Behind", canvas, UiPlacement::fill(), "BEHIND").onClick().addListener([this] {
            ++pressedBehind;
        });
        bridge = &addBridge();
        engine.step(kFrame);
    }
    // Press and release fall in separate frames, so the input system sees both. Each tap therefore
    // uses up 2/60 s of the countdown.
    void tap() {
        const glm::vec2 middle{engine.screen().width / 2.0f, engine.screen().height / 2.0f};
        engine.input().touchDown(0, middle);
        engine.step(kFrame);
        engine.input().touchUp(0, middle);
        engine.step(kFrame);
    }

    Constant* bridge = nullptr;
    int pressedBehind = 0;
};

TEST(SponsorCard, AVideoIsACountdownThatCannotBeSkippedAndThenPays) {
    SponsorRun run;
    int paid = 0;
    run.bridge->openVideo([&] { ++paid; });
    run.engine.step(OverlayScene::kFrame);
    const SponsorCard* card = run.host.card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->showing());
    EXPECT_EQ(card->count->text(), "3");

    run.tap();
    EXPECT_EQ(run.pressedBehind, 0) << "the card takes every press";
    run.run(1.2f);
    // About 1.25 s are gone and 1.75 s remain, shown rounded up as 2.
    EXPECT_EQ(card->count->text(), "2");
    EXPECT_EQ(paid, 0);
    // Brings the total to about 3.15 s, just past the 3 s video.
    run.run(1.9f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(card->showing());

    run.tap();
    EXPECT_EQ(run.pressedBehind, 1) << "the screen answers again";
}

TEST(SponsorCard, NoCardWhenVideosAreConfirmedAtOnce) {
    SponsorRun run;
    run.host.videoSeconds = 0.0f;
    int paid = 0;
    run.bridge->openVideo([&] { ++paid; });
    // With no duration the payment happens inside openVideo, before a frame is stepped.
    EXPECT_EQ(paid, 1);
    run.engine.step(OverlayScene::kFrame);
    ASSERT_NE(run.host.card(), nullptr);
    EXPECT_FALSE(run.host.card()->showing());
}

}  // namespace
}  // namespace velorun
