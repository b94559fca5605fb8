/*
 * Tests keyframe clips played by the Animation component inside a real engine. A test creates an
 * object, adds the component and a clip, steps the engine by fixed frames and reads the result
 * from the object's transform. Clips start on their own unless automatic play is turned off. The
 * frame time is fixed, so expected values follow from the number of frames, and pausing is done
 * through the engine's time scale.
 */
#include "platform/animation/Animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;
constexpr float kPause = 0.0001f;

void stepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
}

// A button pulse: scale 1 -> 1.4 over 0.4 s.
std::shared_ptr<AnimationClip> pulse(WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>("Pulse", wrap);
    TransformTrack track;
    // Scale grows by 1 per second, so on the way up it equals 1 plus the clip time, which makes
    // expected values easy to work out.
    track.scale = {{0.0f, glm::vec3(1.0f)}, {0.4f, glm::vec3(1.4f)}};
    // No path is set, so the track drives the object that holds the Animation.
    clip->addTrack(track);
    return clip;
}

struct ModeCase {
    AnimationUpdateMode mode;
    // Expected x scale after the test's ten frames, which add up to 0.2 s.
    float scaleAfterPausedSecond;
};

class AnimationMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AnimationMode, RealTimeModeRunsWhileTheGameIsPaused) {
    Engine engine;
    GameObject& button = engine.world().createObject("Button");
    auto& animation = button.addComponent<Animation>();
    animation.addClip(pulse(WrapMode::PingPong));
    animation.setUpdateMode(GetParam().mode);
    engine.time().setTimeScale(kPause);
    stepFrames(engine, 10);  // 0.2 s of real time
    EXPECT_NEAR(button.transform().localScale().x, GetParam().scaleAfterPausedSecond, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationMode,
                         ::testing::Values(ModeCase{AnimationUpdateMode::Normal, 1.0f},
                                           ModeCase{AnimationUpdateMode::UnscaledTime, 1.2f}));

struct WrapCase {
    WrapMode wrap;
    // Frames of 0.02 s to run; the clip itself lasts 20 of them.
    int frames;
    float scale;
    bool playing;
};

class AnimationWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(AnimationWrap, PastTheEndTheClipWrapsByItsMode) {
    const WrapCase c = GetParam();
    Engine engine;
    GameObject& button = engine.world().createObject("Button");
    auto& animation = button.addComponent<Animation>();
    animation.addClip(pulse(c.wrap));
    stepFrames(engine, c.frames);
    EXPECT_NEAR(button.transform().localScale().x, c.scale, 1e-3f);
    EXPECT_EQ(animation.isPlaying(), c.playing);
}

// Loop at 25 frames is 0.5 s, which wraps to 0.1 s and scale 1.1. PingPong at 0.5 s is on its way
// back at 0.3 s, giving 1.3, and at 0.9 s it has started a second round at 0.1 s. Once holds the
// last key and stops.
INSTANTIATE_TEST_SUITE_P(Wraps, AnimationWrap,
                         ::testing::Values(WrapCase{WrapMode::Once, 10, 1.2f, true},
                                           WrapCase{WrapMode::Once, 30, 1.4f, false},
                                           WrapCase{WrapMode::Loop, 25, 1.1f, true},
                                           WrapCase{WrapMode::PingPong, 25, 1.3f, true},
                                           WrapCase{WrapMode::PingPong, 45, 1.1f, true}));

TEST(Animation, PlaysTracksOnNamedChildren) {
    Engine engine;
    World& world = engine.world();
    GameObject& rider = world.createObject("Rider");
    GameObject& arm = world.createObject("Arm", &rider);
    GameObject& hand = world.createObject("Hand", &arm);
    auto wave = std::make_shared<AnimationClip>("Wave", WrapMode::Once);
    TransformTrack track;
    // The path runs through child names, starting below the object that holds the Animation.
    track.path = "Arm/Hand";
    track.rotation = {{0.0f, Transform::fromEuler({0, 0, 0})},
                      {0.2f, Transform::fromEuler({0, 0, 90})}};
    wave->addTrack(track);
    TransformTrack missing;
    // Rider has no such child. This track must be skipped without stopping the other one.
    missing.path = "Leg/Foot";
    missing.position = {{0.0f, glm::vec3(9.0f)}};
    wave->addTrack(missing);
    auto& animation = rider.addComponent<Animation>();
    // With automatic play off, the five frames below leave the clip idle until play is called.
    animation.setPlayAutomatically(false);
    animation.addClip(wave);
    stepFrames(engine, 5);
    EXPECT_FALSE(animation.isPlaying());
    ASSERT_TRUE(animation.play("Wave"));
    EXPECT_TRUE(animation.isPlaying("Wave"));
    stepFrames(engine, 5);
    // Five frames are 0.1 s, half of the 0.2 s turn to 90 degrees.
    EXPECT_NEAR(hand.transform().localEulerAngles().z, 45.0f, 0.1f);
    // The unmatched track must not fall back to moving the rider itself.
    EXPECT_EQ(rider.transform().localPosition(), glm::vec3(0.0f));
}

TEST(Animation, SwitchedOnAgainItTakesOverFromTheStart) {
    Engine engine;
    GameObject& button = engine.world().createObject("Button");
    auto& animation = button.addComponent<Animation>();
    animation.addClip(pulse(WrapMode::PingPong));
    animation.setUpdateMode(AnimationUpdateMode::UnscaledTime);
    animation.setEnabled(false);
    stepFrames(engine, 10);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
    animation.setEnabled(true);
    stepFrames(engine, 5);
    // Just the five frames since switching on count. Had the clip run on while disabled, this
    // would be 0.3 s.
    EXPECT_NEAR(animation.playbackTime(), 0.1f, 1e-4f);
    EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-3f);
}

TEST(Animation, UnknownClipChangesNothing) {
    Engine engine;
    auto& animation = engine.world().createObject("Button").addComponent<Animation>();
    animation.addClip(pulse(WrapMode::Loop));
    stepFrames(engine, 5);
    Log::Capture capture;
    EXPECT_FALSE(animation.play("Spin"));
    EXPECT_EQ(capture.errorCount(), 1u);
    // A refused play leaves the running clip alone.
    EXPECT_TRUE(animation.isPlaying("Pulse"));
    EXPECT_FALSE(animation.setDefaultClip("Spin"));
    // No default was ever set successfully, so the first clip added serves as the default.
    EXPECT_EQ(animation.defaultClip()->name(), "Pulse");
}

}  // namespace
}  // namespace velorun
