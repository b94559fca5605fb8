/*
 * Pins down the static helpers behind the gradient text, the climb icon, the ground angle, the
 * off-road fall and the angle interpolation. The text cases run in two stages: SlopeRules adjusts
 * the pitch for the scene, then SlopeDisplay formats the result. Signs differ between helpers:
 * text and icon take a negative angle as a climb, while GroundSlope::signedAngle returns a
 * negative one for a descent.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "rider/GroundSlope.h"
#include "rider/OffRoadRule.h"
#include "rider/RiderMath.h"
#include "rider/SlopeDisplay.h"
#include "rider/SlopeRules.h"

namespace velorun {
namespace {

TEST(SlopeDisplay, TextIsTheGradientInPercentClimbsPositive) {
    const struct {
        int scene;
        float pitch;
        const char* text;
    } cases[] = {
        {2, -4.6f, "8%"}, {1, -4.6f, "4%"},  // the mountain scenes halve the climb first
        {3, -4.6f, "4%"}, {2, 0.0f, "0%"},    {2, 0.2f, "0%"},  // a hair downhill never shows "-0%"
        {2, 5.0f, "-9%"}, {2, -20.0f, "14%"},                   // eased and capped at 8 degrees
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.pitch);
        // The percentage is the tangent of the adjusted pitch: tan 4.6 is 0.080, so 8%, and halved
        // to 2.3 degrees it gives 4%. Capped at 8 degrees, a 20 degree climb reads tan 8, or 14%.
        EXPECT_EQ(SlopeDisplay::text(SlopeRules::adjustedPitch(c.pitch, c.scene)), c.text);
    }
}

TEST(SlopeDisplay, IconHidesOnDescentsShowsOnClimbsKeepsBetween) {
    using I = SlopeDisplay::Icon;
    // Keep covers -0.9 to 0.95, so small changes around level road do not make the icon flicker.
    const struct {
        float angle;
        I icon;
    } cases[] = {
        {3.0f, I::Hide},  {0.96f, I::Hide},       {0.95f, I::Keep},      {0.0f, I::Keep},
        {-0.9f, I::Keep}, {-0.91f, I::ShowClimb}, {-8.0f, I::ShowClimb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(SlopeDisplay::icon(c.angle), c.icon);
    }
    EXPECT_EQ(SlopeDisplay::iconScale(I::Hide), glm::vec3(1, -1, 1));
    EXPECT_EQ(SlopeDisplay::iconScale(I::ShowClimb), glm::vec3(-1, -1, 1));
}

// Heading must be horizontal and not zero: then cos and sin give a unit normal, for 5 degrees
// 0.996 up and 0.087 along the heading.
glm::vec3 slopeNormal(float degrees, const glm::vec3& heading, bool downhill) {
    // The normal leans toward where the road falls away.
    glm::vec3 h = glm::normalize(heading);
    float r = glm::radians(degrees);
    return glm::vec3(0, std::cos(r), 0) + h * (downhill ? std::sin(r) : -std::sin(r));
}

TEST(GroundSlope, SignFollowsTheRiderHeadingInEveryDirection) {
    const glm::vec3 headings[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.6f, 0, -0.8f}};
    for (const glm::vec3& h : headings) {
        SCOPED_TRACE(testing::Message() << h.x << "," << h.z);
        EXPECT_NEAR(GroundSlope::signedAngle(slopeNormal(5.0f, h, true), h), -5.0f, 1e-3f);
        EXPECT_NEAR(GroundSlope::signedAngle(slopeNormal(5.0f, h, false), h), 5.0f, 1e-3f);
        // The rider already pitched into the slope reads the same.
        glm::vec3 pitched = glm::normalize(h + glm::vec3(0, -0.1f, 0));
        EXPECT_NEAR(GroundSlope::signedAngle(slopeNormal(5.0f, h, true), pitched), -5.0f, 1e-3f);
    }
    EXPECT_NEAR(GroundSlope::signedAngle({0, 1, 0}, {0, 0, 1}), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(GroundSlope::signedAngle({0, 0, 0}, {0, 0, 1}), 0.0f);
}

TEST(OffRoadRule, MoreThanOneSecondInARowThrowsTheRider) {
    const float dt = 0.25f;  // exact in binary, so a second is exactly four frames
    float out = 0.0f;
    // Four frames add up to exactly 1.0, which is not yet a fall; the fifth makes 1.25.
    for (int i = 0; i < 4; ++i) out = OffRoadRule::outTime(out, false, dt);
    EXPECT_FALSE(OffRoadRule::falls(out));
    out = OffRoadRule::outTime(out, false, dt);
    EXPECT_TRUE(OffRoadRule::falls(out));
    // One frame back on the road clears the count.
    out = OffRoadRule::outTime(out, true, dt);
    EXPECT_FLOAT_EQ(out, 0.0f);
}

TEST(RiderMath, InterpolationsClampAndTakeTheShortWay) {
    EXPECT_FLOAT_EQ(RiderMath::lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(RiderMath::lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // The result is not wrapped: 350 to 10 is a turn of +20, so halfway is 360 rather than 0.
    EXPECT_FLOAT_EQ(RiderMath::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(RiderMath::lerpAngle(10.0f, 350.0f, 1.0f), -10.0f);
    EXPECT_FLOAT_EQ(RiderMath::signedPitch(355.0f), -5.0f);
    // Angles close below 360 become negative, but 300 passes through unchanged.
    EXPECT_FLOAT_EQ(RiderMath::signedPitch(300.0f), 300.0f);
    EXPECT_FLOAT_EQ(RiderMath::signedPitch(5.0f), 5.0f);
}

}  // namespace
}  // namespace velorun
