#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "rider/BodyLean.h"
#include "rider/RidingPose.h"
#include "rider/SteeringInput.h"
#include "rider/TiltFilter.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kButtons = 0;
constexpr int kTilt = 1;

TEST(SteeringInput, KeysAndButtonsPickOneSideLeftFirst) {
    const struct {
        bool z, left, x, right;
        int expected;
    } cases[] = {
        {false, false, false, false, SteeringInput::kNone},
        {true, false, false, false, SteeringInput::kLeft},
        {false, true, false, false, SteeringInput::kLeft},
        {false, false, true, false, SteeringInput::kRight},
        {false, false, false, true, SteeringInput::kRight},
        {true, false, false, true, SteeringInput::kLeft},
        {false, true, true, false, SteeringInput::kLeft},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SteeringInput::direction(c.z, c.left, c.x, c.right), c.expected);
    }
    EXPECT_FLOAT_EQ(SteeringInput::leanTarget(SteeringInput::kLeft), 15.0f);
    EXPECT_FLOAT_EQ(SteeringInput::leanTarget(SteeringInput::kRight), -15.0f);
}

TEST(SteeringInput, ButtonsAndTiltAddUp) {
    const float rate = 41.0f;
    const struct {
        int direction;
        float tilt;
        int control;
        float degreesPerSecond;
    } cases[] = {
        {SteeringInput::kRight, 0.0f, kButtons, rate},
        {SteeringInput::kLeft, 0.0f, kButtons, -rate},
        {SteeringInput::kNone, 0.5f, kButtons, 0.0f},  // tilt means nothing with buttons
        {SteeringInput::kNone, 0.5f, kTilt, 0.7f * rate},
        {SteeringInput::kRight, 0.5f, kTilt, 1.7f * rate},
        {SteeringInput::kLeft, 0.5f, kTilt, -0.3f * rate},
        {SteeringInput::kLeft, -0.5f, kTilt, -1.7f * rate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " tilt " << c.tilt);
        EXPECT_NEAR(SteeringInput::turnDegrees(c.direction, c.tilt, c.control, rate, 1.0f),
                    c.degreesPerSecond, 1e-4f);
    }
}

TEST(TiltFilter, SmoothsClampsAndCoastsNearLevel) {
    TiltFilter f;
    // One frame moves only part of the way: a bump does not yank the bike.
    float first = f.update(0.5f, kFrame);
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.2f);
    for (int i = 0; i < 120; ++i) f.update(0.5f, kFrame);
    EXPECT_NEAR(f.value(), 0.5f, 1e-3f);
    // Readings past a full side-on tilt count as a full tilt.
    for (int i = 0; i < 120; ++i) f.update(-3.0f, kFrame);
    EXPECT_NEAR(f.value(), -1.0f, 1e-3f);
    // Held nearly level, the bike runs straight.
    for (int i = 0; i < 120; ++i) f.update(0.01f, kFrame);
    EXPECT_FLOAT_EQ(f.value(), 0.0f);
    // Garbage from the sensor reads as level.
    for (int i = 0; i < 120; ++i) f.update(std::nanf(""), kFrame);
    EXPECT_FLOAT_EQ(f.value(), 0.0f);
}

float rollDegrees(const glm::quat& q) {
    return glm::degrees(glm::roll(q));
}

TEST(BodyLean, LeansOnlyOnFastDescentsAndStraightensWhenReleased) {
    glm::quat body(1.0f, 0.0f, 0.0f, 0.0f);
    // A flat turn keeps the body as it is.
    EXPECT_FLOAT_EQ(rollDegrees(BodyLean::step(body, SteeringInput::kLeft, 2.0f, 15.0f, kFrame)),
                    0.0f);
    // Fast but not steep, steep but slow: no lean.
    EXPECT_FLOAT_EQ(rollDegrees(BodyLean::step(body, SteeringInput::kLeft, 7.0f, 11.0f, kFrame)),
                    0.0f);
    for (int i = 0; i < 300; ++i)
        body = BodyLean::step(body, SteeringInput::kLeft, 7.0f, 13.0f, kFrame);
    EXPECT_NEAR(rollDegrees(body), 15.0f, 0.1f);
    // Still turning on the flat: the lean is held.
    glm::quat held = BodyLean::step(body, SteeringInput::kLeft, 0.0f, 5.0f, kFrame);
    EXPECT_NEAR(rollDegrees(held), 15.0f, 0.1f);
    // Released: back upright at rate 5.
    glm::quat next = BodyLean::step(body, SteeringInput::kNone, 7.0f, 13.0f, kFrame);
    EXPECT_LT(rollDegrees(next), 15.0f);
    for (int i = 0; i < 120; ++i)
        body = BodyLean::step(body, SteeringInput::kNone, 7.0f, 13.0f, kFrame);
    EXPECT_NEAR(rollDegrees(body), 0.0f, 0.1f);
    for (int i = 0; i < 300; ++i)
        body = BodyLean::step(body, SteeringInput::kRight, 8.0f, 20.0f, kFrame);
    EXPECT_NEAR(rollDegrees(body), -15.0f, 0.1f);
}

TEST(RidingPose, FirstMatchingRowWins) {
    using P = RidingPose::Pose;
    const struct {
        float pitch, speed, gain;
        P pose;
    } cases[] = {
        {-5.0f, 20.0f, -1.0f, {false, true, false, false, 1.0f}},  // climbing out of the saddle
        {7.0f, 18.0f, 1.0f, {false, false, false, true, 1.0f}},    // tucked
        {7.0f, 13.0f, 1.0f, {false, false, true, false, 1.25f}},   // freewheeling
        {7.0f, 11.0f, 0.1f, {false, true, false, false, 1.0f}},    // gaining on a descent
        {0.0f, 8.0f, 0.1f, {false, true, false, false, 1.0f}},
        {0.0f, 8.0f, 0.0f, {true, false, false, false, 1.0f}},
        {-4.0f, 8.0f, -0.1f, {true, false, false, false, 1.0f}},  // -4 is not yet a climb
        {6.0f, 20.0f, 0.0f, {true, false, false, false, 1.0f}},   // 6 is not yet a descent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.speed << " " << c.gain);
        EXPECT_EQ(RidingPose::pose(c.pitch, c.speed, c.gain), c.pose);
    }
}

}  // namespace
}  // namespace velorun
