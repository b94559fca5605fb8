/*
 * Checks how TiltEmulator turns arrow keys and a stick axis into the gravity vector a tilted phone
 * would report. Inputs set a target, and step(dt) eases the lean towards it, so the tests set keys
 * or stick first, run enough frames to settle and then read lean() or acceleration().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/window/TiltEmulator.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps in whole frames until the summed time reaches `seconds`, so the time simulated may run
// slightly past it.
void run(TiltEmulator& tilt, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) tilt.step(kFrame);
}

TEST(TiltEmulatorTest, RestsFlatLikeAPhoneOnATable) {
    TiltEmulator tilt;
    EXPECT_EQ(tilt.step(kFrame), glm::vec3(0, 0, -1));
}

TEST(TiltEmulatorTest, KeysLeanGraduallyAndComeBack) {
    TiltEmulator tilt;
    tilt.setKeys(true, false);
    const float firstFrame = tilt.step(kFrame).x;
    EXPECT_LT(firstFrame, 0.0f);
    // One frame may cover less than a fifth of the full tilt.
    EXPECT_GT(firstFrame, -0.2f * TiltEmulator::kMaxTiltG);  // eased, not a jump
    run(tilt, 1.0f);
    glm::vec3 g = tilt.acceleration();
    EXPECT_NEAR(g.x, -TiltEmulator::kMaxTiltG, 1e-3f);
    EXPECT_NEAR(glm::length(g), 1.0f, 1e-5f);  // still one g, just tilted
    tilt.setKeys(false, false);
    run(tilt, 1.0f);
    EXPECT_NEAR(tilt.acceleration().x, 0.0f, 1e-3f);
}

// expectedLean runs from -1, full left, to 1, full right.
struct LeanCase {
    const char* name;
    bool left;
    bool right;
    float stick;
    float expectedLean;
};

class TiltLeanTest : public ::testing::TestWithParam<LeanCase> {};

TEST_P(TiltLeanTest, SettlesOnTheTarget) {
    const LeanCase& c = GetParam();
    TiltEmulator tilt;
    tilt.setKeys(c.left, c.right);
    tilt.setStickAxis(c.stick);
    run(tilt, 2.0f);
    EXPECT_NEAR(tilt.lean(), c.expectedLean, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TiltLeanTest,
                         ::testing::Values(LeanCase{"Right", false, true, 0, 1},
                                           LeanCase{"BothCancel", true, true, 0, 0},
                                           LeanCase{"StickInDeadZone", false, false, 0.1f, 0},
                                           LeanCase{"StickFullLeft", false, false, -1, -1},
                                           LeanCase{"StickHalfRescaled", false, false, 0.575f,
                                                    0.5f},
                                           LeanCase{"KeyAndStickClamped", false, true, 1, 1},
                                           LeanCase{"StickOutOfRange", false, false, 7, 1},
                                           LeanCase{"StickNotANumber", false, false,
                                                    std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiltEmulatorTest, BadFrameTimesChangeNothing) {
    TiltEmulator tilt;
    tilt.setKeys(false, true);
    tilt.step(std::numeric_limits<float>::quiet_NaN());
    tilt.step(-1.0f);
    // The right key is held, so a step that took either time could have moved the lean off zero.
    EXPECT_EQ(tilt.lean(), 0.0f);
}

}  // namespace
}  // namespace velorun
