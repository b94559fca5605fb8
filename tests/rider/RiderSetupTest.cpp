/*
 * Table tests for the plain calculations behind the rider's set-up: riding figures from bike and
 * upgrades, game mode from stage type, start waypoint and pattern index. They need no engine or
 * scene, and each table includes input outside the normal range to fix what the fallback gives.
 */
#include <gtest/gtest.h>

#include "rider/RiderSetupRules.h"
#include "rider/RidingFigures.h"
#include "shared/GameMode.h"

namespace velorun {
namespace {

struct FiguresCase {
    int bike;
    RidingFigures::Upgrades levels;
    float topSpeed;
    float accelRate;
    float rotationSpeed;
};

TEST(RidingFigures, FiguresFromBikeAndUpgrades) {
    // Each level adds 0.25 top speed, 0.1 acceleration and 0.65 turning to the bike's base. Bike 2
    // with three speed levels gives 12 + 0.75 = 12.75. The fallback takes upgrades too: bike 7
    // gets 10 + 0.5 = 10.5.
    const FiguresCase cases[] = {
        {0, {0, 0, 0}, 10.0f, 1.0f, 41.0f},  // the first-run bike
        {1, {0, 0, 0}, 11.0f, 1.4f, 44.0f},
        {2, {3, 0, 4}, 12.75f, 1.8f, 49.6f},  // the worked example
        {3, {5, 5, 5}, 14.25f, 2.7f, 53.25f},
        {4, {0, 0, 0}, 14.0f, 2.6f, 55.0f},
        {4, {9, 9, 9}, 16.25f, 3.5f, 60.85f},
        {5, {0, 0, 0}, 10.0f, 0.1f, 40.0f},  // past the catalogue: the weak fallback
        {7, {2, 1, 0}, 10.5f, 0.2f, 40.0f},
        {-1, {0, 0, 0}, 10.0f, 0.1f, 40.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bike " << c.bike << " levels " << c.levels.speed
                                        << c.levels.accel << c.levels.turn);
        RidingFigures::Figures f = RidingFigures::figures(c.bike, c.levels);
        EXPECT_NEAR(f.topSpeed, c.topSpeed, 1e-4f);
        EXPECT_NEAR(f.accelRate, c.accelRate, 1e-4f);
        EXPECT_NEAR(f.rotationSpeed, c.rotationSpeed, 1e-4f);
    }
}

TEST(RiderSetupRules, GameModeFromStageType) {
    // The whole name must match: EscapedMount has a mode, but the longer EscapedMountCars does
    // not.
    const struct {
        const char* type;
        int sceneMode;
        int expected;
    } cases[] = {
        {"Endless", 0, EndlessMode},
        {"Specs", 0, SpecsMode},
        {"SpecsMount", 0, SpecsMode},
        {"EscapedMount", 0, SpecsMode},
        {"Survival", 0, SurvivalMode},
        {"Energy", 0, EnergyMode},
        {"EscapedMountCars", 0, PlainMode},  // no mode of its own
        {"Peloton", 0, PlainMode},
        {"Yinkana", 0, PlainMode},
        {"", 0, PlainMode},
        {"Peloton", 2, 2},  // unknown types keep the scene's value
        {"endless", 3, 3},  // types are case-sensitive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(RiderSetupRules::gameMode(c.type, c.sceneMode), c.expected);
    }
}

TEST(RiderSetupRules, StartIsOneBehindTheGridAndWrapsOntoTheLoop) {
    // The result is provisionalStart - 1 wrapped into the route: -3 gives -4, then 46 of 50; 60
    // gives 59, then 9. A count of 0 needs its own answer, as nothing can be wrapped by zero.
    const struct {
        int provisionalStart;
        std::size_t count;
        int expected;
    } cases[] = {
        {10, 50, 9},
        {1, 50, 0},
        {0, 50, 49},  // a grid on waypoint 0: the last waypoint, never
                      // -1
        {-3, 50, 46},
        {60, 50, 9},
        {0, 1, 0},
        {5, 0, 0},  // no route at all: stay on index 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.provisionalStart << " of " << c.count);
        EXPECT_EQ(RiderSetupRules::startWaypoint(c.provisionalStart, c.count), c.expected);
    }
}

TEST(RiderSetupRules, PatternNumbersAreOneBasedAndSafe) {
    EXPECT_EQ(RiderSetupRules::patternIndex(1, 10), 0u);
    EXPECT_EQ(RiderSetupRules::patternIndex(10, 10), 9u);
    EXPECT_EQ(RiderSetupRules::patternIndex(0, 10), 0u);
    EXPECT_EQ(RiderSetupRules::patternIndex(11, 10), 0u);
    // Numbers out of range fall back to the first pattern and do not wrap: wrapping -4 would give
    // index 5.
    EXPECT_EQ(RiderSetupRules::patternIndex(-4, 10), 0u);
}

}  // namespace
}  // namespace velorun
