/*
 * Checks the speed arithmetic for pedalling, braking, endless riding, coasting, sliding and
 * leaving the road. Each function takes the current speed and a time step and returns the new
 * speed, keeping nothing in between, so the tests carry the speed from frame to frame themselves.
 * The input mode, chosen from the game mode and the auto-acceleration setting, is tested apart
 * from the arithmetic.
 */
#include <gtest/gtest.h>

#include "rider/SpeedModel.h"
#include "shared/GameMode.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

float pedalFor(float seconds, float speed, bool upKey, bool pressed, float accelRate = 1.0f,
               float minSpeed = 0.0f, float maxSpeed = 10.0f) {
    // The small margin keeps rounding in t from adding a frame. One second must be 60 steps: an
    // extra one at 2 per second would shift the speed by 0.033, well past the 0.001 tolerance.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
        speed = SpeedModel::pedal(speed, accelRate, minSpeed, maxSpeed, upKey, pressed, kFrame);
    }
    return speed;
}

TEST(SpeedModel, InputModeByGameModeAndAutoAcceleration) {
    using M = SpeedModel::InputMode;
    // Auto-acceleration changes the mode in the endless, specs and energy rows; plain and survival
    // ignore it, and the unlisted mode 9 falls back to pedalling.
    const struct {
        int gameMode;
        bool autoAccel;
        M expected;
    } cases[] = {
        {PlainMode, false, M::Pedalling},   {PlainMode, true, M::Pedalling},
        {SurvivalMode, true, M::Pedalling}, {EndlessMode, false, M::Endless},
        {EndlessMode, true, M::AutoAccel},  {SpecsMode, false, M::Pedalling},
        {SpecsMode, true, M::AutoAccel},    {EnergyMode, false, M::Pedalling},
        {EnergyMode, true, M::AutoAccel},   {9, true, M::Pedalling},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameMode << " auto " << c.autoAccel);
        EXPECT_EQ(SpeedModel::inputMode(c.gameMode, c.autoAccel), c.expected);
    }
}

TEST(SpeedModel, FlatRoadWithAndWithoutInput) {
    // No input: down by 2 per second until the floor.
    EXPECT_NEAR(pedalFor(1.0f, 8.0f, false, false), 6.0f, 1e-3f);
    // The floor is reached after 2.5 s, so the other 7.5 s show that it holds.
    EXPECT_NEAR(pedalFor(10.0f, 8.0f, false, false, 1.0f, 3.0f), 3.0f, 1e-5f);
    // The accelerate zone alone: +accelRate per second, up to the limit.
    EXPECT_NEAR(pedalFor(2.0f, 4.0f, false, true, 1.4f), 6.8f, 1e-3f);
    EXPECT_NEAR(pedalFor(30.0f, 4.0f, false, true, 1.4f), 10.0f, 1e-5f);
    // The Up key and the zone together: 2 x (accelRate + 1) per second.
    EXPECT_NEAR(pedalFor(1.0f, 4.0f, true, true, 1.0f), 8.0f, 1e-3f);
    // Either one alone is the same.
    EXPECT_NEAR(pedalFor(1.0f, 4.0f, true, false, 1.0f), pedalFor(1.0f, 4.0f, false, true, 1.0f),
                1e-5f);
}

TEST(SpeedModel, PedalClampsToTheLimitEvenFromAbove) {
    // A climb lowers the limit below the current speed: the speed follows at once.
    EXPECT_FLOAT_EQ(SpeedModel::pedal(12.0f, 1.0f, 0.0f, 8.0f, false, true, kFrame), 8.0f);
    // The floor works from below too: 0.5 is lifted to 2 without any input.
    EXPECT_FLOAT_EQ(SpeedModel::pedal(0.5f, 1.0f, 2.0f, 8.0f, false, false, kFrame), 2.0f);
}

TEST(SpeedModel, BrakeTakesAccelPlusOneAndAHalfDownToTheFloor) {
    EXPECT_NEAR(SpeedModel::brake(10.0f, 1.0f, 0.0f, 1.0f), 7.5f, 1e-5f);
    // The loss is (2.6 + 1.5) x 0.5 = 2.05.
    EXPECT_NEAR(SpeedModel::brake(10.0f, 2.6f, 0.0f, 0.5f), 7.95f, 1e-5f);
    EXPECT_FLOAT_EQ(SpeedModel::brake(1.0f, 1.0f, 2.0f, 0.1f), 2.0f);
}

TEST(SpeedModel, EndlessCreepsToTheCapInAboutNinetyFiveSeconds) {
    float speed = 9.5f;
    float maxSpeed = 20.0f;
    float seconds = 0.0f;
    // The time bound ends the loop if the speed ever stops creeping; the expected run is 10.5 /
    // 0.11, about 95.5 s.
    while (speed < SpeedModel::kEndlessCap && seconds < 200.0f) {
        SpeedModel::Limits l = SpeedModel::endless(speed, 0.11f, kFrame);
        speed = l.speed;
        maxSpeed = l.maxSpeed;
        seconds += kFrame;
    }
    EXPECT_FLOAT_EQ(speed, 20.0f);
    EXPECT_NEAR(seconds, (20.0f - 9.5f) / 0.11f, 0.1f);
    EXPECT_GE(maxSpeed, 20.0f);
    EXPECT_FLOAT_EQ(SpeedModel::endless(20.0f, 0.11f, kFrame).speed, 20.0f);
}

TEST(SpeedModel, AutoAccelerationCapsAtTheLimit) {
    EXPECT_NEAR(SpeedModel::autoAccelerate(5.0f, 2.0f, 10.0f, 0.5f), 6.0f, 1e-5f);
    // Half a second adds 1, and 10.9 is cut to 10. A speed already above the limit drops to it as
    // well.
    EXPECT_FLOAT_EQ(SpeedModel::autoAccelerate(9.9f, 2.0f, 10.0f, 0.5f), 10.0f);
    EXPECT_FLOAT_EQ(SpeedModel::autoAccelerate(12.0f, 2.0f, 10.0f, 0.5f), 10.0f);
}

TEST(SpeedModel, FinishCoastAndFallSlide) {
    // The flag picks the rate: 12 per second without it, 27 per second with it. Coasting stops at
    // zero.
    EXPECT_NEAR(SpeedModel::finishCoast(10.0f, false, 0.5f), 4.0f, 1e-5f);
    EXPECT_NEAR(SpeedModel::finishCoast(20.0f, true, 0.5f), 6.5f, 1e-5f);
    EXPECT_FLOAT_EQ(SpeedModel::finishCoast(1.0f, false, 0.5f), 0.0f);
    // A fall at 10 slides for 2 s, or 1 s when the level pedals for the player.
    EXPECT_NEAR(SpeedModel::fallSlide(10.0f, false, 2.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(SpeedModel::fallSlide(10.0f, true, 1.0f), 0.0f, 1e-5f);
    // Unlike finishCoast, this is not held at zero: 1 - 5 leaves -4.
    EXPECT_LT(SpeedModel::fallSlide(1.0f, false, 1.0f), 0.0f);  // the caller stops the slide
}

TEST(SpeedModel, OffRoadLosesATenthPerSecond) {
    // Both steps start from 10 and lose 10% of it times dt, so a tenth of a second costs 0.1.
    EXPECT_NEAR(SpeedModel::offRoad(10.0f, 1.0f), 9.0f, 1e-5f);
    EXPECT_NEAR(SpeedModel::offRoad(10.0f, 0.1f), 9.9f, 1e-5f);
}

}  // namespace
}  // namespace velorun
