/*
 * Checks how a slope changes the pitch used for riding and the speed limit that follows from it.
 * Pitch is first adjusted per scene; the limit functions then take the previous limit and return
 * the next, so a caller has to feed each result back in on the following frame. Positive pitch is
 * a descent and raises the limit, negative pitch is a climb and lowers it.
 */
#include <gtest/gtest.h>

#include "rider/SlopeRules.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kValleyScene = 2;
constexpr int kMountainScene = 1;
constexpr int kAlpineScene = 3;

// Starts at the top speed and feeds each result into the next call; 20 seconds is about 1200
// frames, enough for the easing to die out.
float settle(float topSpeed, float pitch, float seconds) {
    float maxSpeed = topSpeed;
    for (float t = 0.0f; t < seconds; t += kFrame) {
        maxSpeed = SlopeRules::maxSpeed(maxSpeed, topSpeed, pitch, kFrame);
    }
    return maxSpeed;
}

TEST(SlopeRules, SceneDependentPitchAdjustment) {
    const struct {
        int scene;
        float pitch;
        float expected;
    } cases[] = {
        {kValleyScene, 10.0f, 10.0f},  // descents are never changed
        {kValleyScene, -3.0f, -3.0f},
        {kValleyScene, -5.0f, -5.0f},
        {kValleyScene, -7.0f, -6.0f},
        {kValleyScene, -11.0f, -8.0f},
        {kValleyScene, -20.0f, -8.0f},
        {0, -7.0f, -6.0f},  // any scene but 1 and 3 eases the same way
        {kMountainScene, -7.0f, -3.5f},
        {kMountainScene, -16.0f, -8.0f},
        {kMountainScene, -30.0f, -8.0f},
        {kAlpineScene, -7.0f, -3.5f},
        {kAlpineScene, 7.0f, 7.0f},
        {kAlpineScene, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " pitch " << c.pitch);
        // In the valley the rows fit halving whatever lies beyond 5 degrees: -11 gives -5 - 6 / 2
        // = -8, where the cap begins. Mountain and alpine scenes halve the whole climb, so -16
        // reaches the same cap.
        EXPECT_NEAR(SlopeRules::adjustedPitch(c.pitch, c.scene), c.expected, 1e-5f);
    }
}

TEST(SlopeRules, SpeedLimitsAtExamplePitches) {
    const float top = 10.0f;
    const struct {
        float pitch;
        float limit;
        float tolerance;
    } cases[] = {
        {10.0f, top + 3.5f, 0.01f},
        {-4.0f, 0.47f * top, 0.05f},
        {-1.0f, 0.83f * top, 0.05f},
        {-8.0f, 0.22f * top, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_NEAR(settle(top, c.pitch, 20.0f), c.limit, c.tolerance);
    }
    // The limit eases in at a factor of dt per frame rather than jumping.
    float oneFrame = SlopeRules::maxSpeed(top, top, 10.0f, kFrame);
    // One frame covers a sixtieth of the 3.5 gap, so 10 becomes about 10.058.
    EXPECT_NEAR(oneFrame, top + 3.5f * kFrame, 1e-4f);
    // A flat road restores the top speed at once.
    EXPECT_FLOAT_EQ(SlopeRules::maxSpeed(3.0f, top, 0.0f, kFrame), top);
}

TEST(SlopeRules, AutoAccelerationLimitUsesTheRawPitch) {
    const float top = 12.0f;
    float limit = top;
    for (int i = 0; i < 1200; ++i) limit = SlopeRules::autoAccelMaxSpeed(limit, top, 4.0f, kFrame);
    EXPECT_NEAR(limit, top + 1.3f * 4.0f, 0.01f);
    limit = top;
    for (int i = 0; i < 1200; ++i) limit = SlopeRules::autoAccelMaxSpeed(limit, top, -5.0f, kFrame);
    EXPECT_NEAR(limit, top - 1.5f, 0.01f);
    // Never below 5 on a wall of a climb.
    EXPECT_FLOAT_EQ(SlopeRules::autoAccelMaxSpeed(5.2f, top, -60.0f, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(SlopeRules::autoAccelMaxSpeed(3.0f, top, 0.0f, kFrame), top);
}

}  // namespace
}  // namespace velorun
