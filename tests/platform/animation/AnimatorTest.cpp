/*
 * Tests the state machine that picks and times a character's animation. An AnimatorController
 * holds states, bools and transitions, and an Animator on a game object runs it as the engine
 * steps. On a step the animator may follow a transition whose conditions hold, advances its time,
 * and calls the state's pose function with a phase and a blend weight. Tests set bools or call
 * play, step fixed frames, and then read the state name, the time or the values the poses
 * recorded. Time is counted in cycles, so frame counts translate directly into expected numbers.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/animation/AnimationClip.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;
// Length of one state cycle in seconds, so a frame at speed 1 advances 0.04 of a cycle.
constexpr float kCycle = 0.5f;

void stepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
}

// The rider's states: bools pick the riding states, falling is played by name and left only
// by playing another state.
std::shared_ptr<AnimatorController> riderController() {
    // States are added before the transitions that name them, because addTransition refuses
    // unknown states. Normal is added first and is the state the animator starts in.
    auto c = std::make_shared<AnimatorController>();
    for (const char* state : {"Normal", "Sprint", "Downhill", "DownHill2", "Win", "Fall"}) {
        // The pose is left empty: these tests look at states and timing, not at what moves.
        c->addState(state, kCycle, {});
    }
    c->addBool("Normal", true);
    for (const char* flag : {"Sprint", "Downhill", "DownHill2", "Win"}) {
        c->addBool(flag);
        for (const char* from : {"Normal", "Sprint", "Downhill", "DownHill2"}) {
            // Duration 0 switches at once, so one frame is enough to see the new state. Win and
            // Fall are missing from the sources, so no riding bool can lead out of them.
            c->addTransition(from, flag, {{flag, true}}, 0.0f);
        }
    }
    for (const char* from : {"Sprint", "Downhill", "DownHill2", "Win"}) {
        // Requiring Win to be false holds the win state even when Normal is true again. With
        // Normal and Win both true, the rider stays in Win.
        c->addTransition(from, "Normal", {{"Normal", true}, {"Win", false}}, 0.0f);
    }
    return c;
}

// Member order matters: rider and animator are references into the engine's world, so the engine
// must be built first. The controller is set in the constructor, before any frame runs.
struct Fixture {
    Engine engine;
    GameObject& rider = engine.world().createObject("Rider");
    Animator& animator = rider.addComponent<Animator>();
    Fixture() { animator.setController(riderController()); }
};

struct BoolCase {
    const char* set;  // made true, with "Normal" made false
    const char* expected;
};

class AnimatorBools : public ::testing::TestWithParam<BoolCase> {};

TEST_P(AnimatorBools, TransitionFollowsTheBools) {
    Fixture f;
    // The start state is in place as soon as the controller is set, before the first step.
    EXPECT_EQ(f.animator.currentStateName(), "Normal");
    f.animator.setBool("Normal", false);
    f.animator.setBool(GetParam().set, true);
    stepFrames(f.engine, 1);
    EXPECT_EQ(f.animator.currentStateName(), GetParam().expected);
    EXPECT_TRUE(f.animator.getBool(GetParam().set));
    // Back when the rider rides normally again; a win stays while "Win" holds.
    const bool isWin = std::string(GetParam().set) == "Win";
    if (!isWin) f.animator.setBool(GetParam().set, false);
    f.animator.setBool("Normal", true);
    stepFrames(f.engine, 1);
    // In the win case both Normal and Win are true here, and the Win condition blocks the way
    // back.
    EXPECT_EQ(f.animator.currentStateName(), isWin ? "Win" : "Normal");
}

INSTANTIATE_TEST_SUITE_P(RiderStates, AnimatorBools,
                         ::testing::Values(BoolCase{"Sprint", "Sprint"},
                                           BoolCase{"Downhill", "Downhill"},
                                           BoolCase{"DownHill2", "DownHill2"},
                                           BoolCase{"Win", "Win"}));

TEST(Animator, PlayJumpsToAStateByName) {
    Fixture f;
    // Sprint stays true through the whole fall, so a transition out of Fall would have its chance
    // to show.
    f.animator.setBool("Sprint", true);
    stepFrames(f.engine, 5);
    ASSERT_TRUE(f.animator.play("Fall"));
    EXPECT_EQ(f.animator.currentStateName(), "Fall");
    // play starts the state from the beginning, dropping the time Normal and Sprint had run up.
    EXPECT_FLOAT_EQ(f.animator.normalizedTime(), 0.0f);
    // No transition leaves the fall, whatever the bools say.
    stepFrames(f.engine, 20);
    EXPECT_TRUE(f.animator.isInState("Fall"));
    // Cleared before going back to Normal; otherwise the Normal to Sprint transition would fire on
    // the next frame.
    f.animator.setBool("Sprint", false);
    ASSERT_TRUE(f.animator.play("Normal"));
    stepFrames(f.engine, 1);
    EXPECT_TRUE(f.animator.isInState("Normal"));
}

TEST(Animator, UnknownNamesChangeNothing) {
    Fixture f;
    Log::Capture capture;
    EXPECT_FALSE(f.animator.play("Cartwheel"));
    EXPECT_EQ(capture.errorCount(), 1u);
    EXPECT_EQ(f.animator.currentStateName(), "Normal");
    // Setting a bool the controller does not declare has no effect, and reading it gives false.
    f.animator.setBool("Wheelie", true);
    EXPECT_FALSE(f.animator.getBool("Wheelie"));

    AnimatorController c;
    c.addState("A", 1.0f, {});
    EXPECT_FALSE(c.addTransition("A", "B", {}));
    EXPECT_FALSE(c.addTransition("Z", "A", {}));
    EXPECT_FALSE(c.addTransitionFromAnyState("A", {{"missing", true}}));
    // Each refused call adds nothing: an unknown target, an unknown source and an unknown bool.
    EXPECT_TRUE(c.transitions().empty());
}

struct SpeedCase {
    float speed;
    int frames;
    // Time in cycles, counted on past 1 for looping states instead of wrapping.
    float normalizedTime;
};

class AnimatorSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AnimatorSpeed, NormalizedTimeAdvancesWithDeltaTimesSpeed) {
    Fixture f;
    f.animator.setSpeed(GetParam().speed);
    stepFrames(f.engine, GetParam().frames);
    EXPECT_NEAR(f.animator.normalizedTime(), GetParam().normalizedTime, 1e-4f);
}

// Ten frames are 0.2 s, or 0.4 of a cycle at speed 1 and 0.5 at speed 1.25. Forty frames at speed
// 2 give 3.2, more than three full cycles. Speed 0 freezes the time.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeed,
                         ::testing::Values(SpeedCase{0.0f, 10, 0.0f},
                                           SpeedCase{1.0f, 10, 10 * kFrame / kCycle},
                                           SpeedCase{1.25f, 10, 1.25f * 10 * kFrame / kCycle},
                                           SpeedCase{2.0f, 40, 2.0f * 40 * kFrame / kCycle}));

// A pedalling pose: the crank turns once per cycle, so its cadence follows the speed.
struct Pedalling {
    std::vector<float> phases;
    std::vector<float> weights;

    // The returned function keeps a pointer to this object, so the Pedalling must stay alive and
    // in place for as long as the engine steps the animator.
    AnimatorController::Pose pose() {
        return [this](GameObject& root, float phase, float weight) {
            phases.push_back(phase);
            weights.push_back(weight);
            // Looked up below the object being posed, which therefore needs a child named Crank.
            Transform* crank = root.transform().find("Crank");
            // Blends from the rotation already there: weight 1 replaces it, and a smaller weight
            // leaves part of the pose beneath.
            crank->setLocalRotation(glm::slerp(
                crank->localRotation(), Transform::fromEuler({360.0f * phase, 0, 0}), weight));
        };
    }
};

TEST(Animator, PoseGetsTheCyclePhaseAndCadenceFollowsSpeed) {
    Engine engine;
    GameObject& rider = engine.world().createObject("Rider");
    GameObject& crank = engine.world().createObject("Crank", &rider);
    Pedalling pedalling;
    auto c = std::make_shared<AnimatorController>();
    c->addState("Normal", kCycle, pedalling.pose());
    auto& animator = rider.addComponent<Animator>();
    animator.setController(c);

    stepFrames(engine, 5);  // 0.1 s of a 0.5 s cycle
    EXPECT_NEAR(pedalling.phases.back(), 0.2f, 1e-4f);
    // A phase of 0.2 is a fifth of a turn, 72 degrees.
    EXPECT_NEAR(crank.transform().localEulerAngles().x, 72.0f, 0.1f);
    animator.setSpeed(2.0f);
    stepFrames(engine, 5);  // twice as fast: 0.4 of a cycle more
    EXPECT_NEAR(pedalling.phases.back(), 0.6f, 1e-4f);
    stepFrames(engine, 10);  // wraps past the end of the cycle
    // Ten frames at speed 2 add 0.8 to the 0.6 so far. The time runs on to 1.4 while the pose gets
    // just the fraction, 0.4.
    EXPECT_NEAR(animator.normalizedTime(), 1.4f, 1e-3f);
    EXPECT_NEAR(pedalling.phases.back(), 0.4f, 1e-3f);
}

TEST(Animator, StateThatDoesNotLoopStopsAtItsEnd) {
    Engine engine;
    auto& animator = engine.world().createObject("Rider").addComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    std::vector<float> phases;
    // The last argument, false, turns looping off for this state.
    c->addState(
        "Fall", kCycle, [&](GameObject&, float p, float) { phases.push_back(p); }, false);
    animator.setController(c);
    // One second is two cycles long, well past the end.
    stepFrames(engine, 50);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);
    // The final phase is 1, not wrapped to 0, so the pose holds its end instead of jumping back to
    // the start.
    EXPECT_FLOAT_EQ(phases.back(), 1.0f);
}

TEST(Animator, TransitionBlendsIntoTheNewPose) {
    Engine engine;
    auto& animator = engine.world().createObject("Rider").addComponent<Animator>();
    std::vector<float> oldWeights, newWeights;
    auto c = std::make_shared<AnimatorController>();
    c->addState("Normal", kCycle, [&](GameObject&, float, float w) { oldWeights.push_back(w); });
    c->addState("Sprint", kCycle, [&](GameObject&, float, float w) { newWeights.push_back(w); });
    c->addBool("Sprint");
    // The blend lasts 0.1 s, which is five frames.
    c->addTransition("Normal", "Sprint", {{"Sprint", true}}, 0.1f);
    animator.setController(c);
    stepFrames(engine, 1);
    animator.setBool("Sprint", true);
    // Forgets the frame that ran before the switch, so the list covers the transition alone.
    oldWeights.clear();
    stepFrames(engine, 8);
    EXPECT_TRUE(animator.isInState("Sprint"));
    ASSERT_EQ(newWeights.size(), 8u);
    // The weight is the elapsed share of the blend: 0.02 of 0.1 s is 0.2 after the first frame and
    // 0.8 after the fourth.
    EXPECT_NEAR(newWeights[0], 0.2f, 1e-4f);
    EXPECT_NEAR(newWeights[3], 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(newWeights.back(), 1.0f);
    // The old pose is laid down under the blend until it completes.
    EXPECT_EQ(oldWeights, std::vector<float>(5, 1.0f));
}

struct ModeCase {
    AnimationUpdateMode mode;
    bool advancesWhilePaused;
};

class AnimatorMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AnimatorMode, UnscaledTimeRunsWhileTheGameIsPaused) {
    Fixture f;
    f.animator.setUpdateMode(GetParam().mode);
    // Near-stopped game time: ten frames come to 0.00002 s, or 0.00004 of a cycle, under the 1e-3
    // limit in the normal case.
    f.engine.time().setTimeScale(0.0001f);
    stepFrames(f.engine, 10);
    if (GetParam().advancesWhilePaused) {
        EXPECT_NEAR(f.animator.normalizedTime(), 10 * kFrame / kCycle, 1e-4f);
    } else {
        EXPECT_LT(f.animator.normalizedTime(), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimatorMode,
                         ::testing::Values(ModeCase{AnimationUpdateMode::Normal, false},
                                           ModeCase{AnimationUpdateMode::UnscaledTime, true}));

TEST(Animator, StateMadeFromAKeyframeClip) {
    Engine engine;
    GameObject& rider = engine.world().createObject("Rider");
    GameObject& arm = engine.world().createObject("Arm", &rider);
    auto wave = std::make_shared<AnimationClip>("Wave");
    TransformTrack track;
    // The path starts from the rider, which holds the Animator.
    track.path = "Arm";
    track.position = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(0.0f, 2.0f, 0.0f)}};
    wave->addTrack(track);
    auto c = std::make_shared<AnimatorController>();
    // No cycle length is passed here; it comes from the clip, whose last key is at 1 s.
    c->addState("Win", wave);
    auto& animator = rider.addComponent<Animator>();
    animator.setController(c);
    stepFrames(engine, 25);  // half of the one-second clip
    // Half a second is halfway between heights 0 and 2.
    EXPECT_NEAR(arm.transform().localPosition().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace velorun
