/*
 * Runs LevelGenerator on small XML levels inside a RaceFixture scene and checks the fields it sets
 * and the objects it spawns. Most tests take the same path: group() turns pairs into one XML
 * group, f.build() runs the generator on it and returns it, and f.one() and f.count() find the
 * spawned objects by name. Settings take effect in document order, so the order of the pairs is
 * often the very thing under test. A refused setting ends the reading, visible in readResult() and
 * in the captured log. Log::Capture must therefore be created before the build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "race/RaceFixture.h"

namespace velorun {
namespace {

using test::RaceFixture;
using Settings = std::vector<std::pair<std::string, std::string>>;

// One group of settings in the given order.
std::string group(const Settings& settings) {
    // Names and values go in without XML escaping, so a value holding '<' or '&' would break the
    // document. Repeated names stay repeated, which a map would not allow.
    std::string xml = "<G>";
    for (const auto& [name, value] : settings) xml += "<" + name + ">" + value + "</" + name + ">";
    return xml + "</G>";
}

bool near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    return glm::length(a - b) < tolerance;
}

// The settings all have different values, so one that lands in the wrong field shows up.
TEST(LevelGenerator, SelectsTheLevelsRouteAndSceneryAndReadsTheWholeEntry) {
    RaceFixture f;
    Log::Capture log;
    auto& g = f.build(4, group({{"Type", "Specs"},
                                {"MaxTime", "90"},
                                {"HalfTime", "80.5"},
                                {"GoalTime", "70"},
                                {"MaxEnemySpeed", "11.5"},
                                {"PelotonSpeed", "9.25"},
                                {"Mountain", "1"},
                                {"PursuitMode", "2"},
                                {"StartPlayer", "10"},
                                {"EndPlayer", "50"},
                                {"Cyclists", "0"}}));
    // The streamed front() is evaluated only when the check fails, and then there is at least one
    // error to show.
    EXPECT_EQ(log.errorCount(), 0u) << log.errors().front();
    EXPECT_TRUE(g.entryFound());
    EXPECT_TRUE(g.readResult().complete);
    EXPECT_EQ(g.currentLevel, 4);
    EXPECT_EQ(g.waypointObject, f.routeA);
    ASSERT_EQ(g.waypointArray.size(), static_cast<std::size_t>(RaceFixture::kRouteLength));
    EXPECT_EQ(g.waypointArray[3]->name(), "A-3");
    EXPECT_TRUE(f.blocks[4]->activeSelf());
    EXPECT_FALSE(f.blocks[0]->activeSelf());
    EXPECT_EQ(g.type, "Specs");
    EXPECT_FLOAT_EQ(g.time1, 90.0f);
    EXPECT_FLOAT_EQ(g.time2, 80.5f);
    EXPECT_FLOAT_EQ(g.time3, 70.0f);
    EXPECT_FLOAT_EQ(g.enemyMaxSpeed, 11.5f);
    EXPECT_FLOAT_EQ(g.pelotonSpeed, 9.25f);
    EXPECT_EQ(g.mountain, 1);
    EXPECT_EQ(g.pursuitMode, 2);
    EXPECT_EQ(g.startingPoint, 10);
    EXPECT_EQ(g.endingPoint, 50);
    // No rivals means no waypoints given up to the grid: 10 - 0 / 8 = 10.
    EXPECT_EQ(g.provisionalStart, 10);
    EXPECT_FALSE(g.autoAccel);
    ASSERT_TRUE(f.one("Start-0(Clone)"));
    EXPECT_TRUE(near(f.one("Start-0(Clone)")->transform().position(), f.waypointPosition(10)));
    ASSERT_TRUE(f.one("Finish(Clone)"));
    EXPECT_TRUE(near(f.one("Finish(Clone)")->transform().position(), f.waypointPosition(50)));
}

// Ordering rule 1: the type must be known when the finish is read.
TEST(LevelGenerator, ATypeReadAfterTheFinishLeavesAPlainStage) {
    RaceFixture f;
    auto& g = f.build(
        3,
        group(
            {{"StartPlayer", "10"}, {"EndPlayer", "40"}, {"Type", "Endless"}, {"Cyclists", "0"}}));
    // The type is stored in the end, but EndPlayer was handled while it was still empty. So a
    // finish stands and the spawners stay off, the reverse of what Endless gives when read first.
    EXPECT_EQ(g.type, "Endless");
    EXPECT_EQ(f.count("Finish(Clone)"), 1);
    EXPECT_FALSE(f.shit->activeSelf());
    EXPECT_FALSE(f.pow->activeSelf());
}

// Ordering rule 2: the start template is placed while StartPlayer is read.
TEST(LevelGenerator, StartTypeChoosesTheStartTemplateOnlyWhenReadBeforeTheStart) {
    struct Case {
        Settings settings;
        const char* placed;  // nullptr: none
    };
    // Types 0 to 3 choose a template, with 0 as the default when StartPlayer comes first. Values
    // outside that range, 4 and -1, place no start at all.
    const std::vector<Case> cases = {
        {{{"StartType", "2"}, {"StartPlayer", "10"}}, "Start-2(Clone)"},
        {{{"StartType", "3"}, {"StartPlayer", "10"}}, "Start-3(Clone)"},
        {{{"StartPlayer", "10"}, {"StartType", "2"}}, "Start-0(Clone)"},
        {{{"StartType", "4"}, {"StartPlayer", "10"}}, nullptr},
        {{{"StartType", "-1"}, {"StartPlayer", "10"}}, nullptr},
    };
    for (const Case& c : cases) {
        RaceFixture f;
        Log::Capture log;
        f.build(2, group(c.settings));
        int starts = 0;
        // Adds up all four templates, so a second start placed by mistake would be noticed as well
        // as a missing one.
        for (int i = 0; i < 4; ++i) starts += f.count("Start-" + std::to_string(i) + "(Clone)");
        EXPECT_EQ(starts, c.placed ? 1 : 0) << group(c.settings);
        if (c.placed) {
            EXPECT_EQ(f.count(c.placed), 1) << group(c.settings);
        }
        // A start type without a template is accepted quietly; it does not count as a refused
        // setting.
        EXPECT_EQ(log.errorCount(), 0u);
    }
}

struct GridRider {
    int waypoint;  // MoveWaypoints.current and the waypoint the rider stands on
    float lane;
    int row;
};

// The grid: four abreast, rows 2 units apart, one waypoint back every eight riders.
TEST(LevelGenerator, TheRivalGridPutsEightRidersOnAWaypointAndTheStartBehindIt) {
    struct Case {
        int riders;
        int provisionalStart;
    };
    const int start = 20;
    // The counts sit around multiples of eight, where the integer division steps. With 8 riders
    // all of them fit on waypoint 20, yet the provisional start already moves to 19; with 9 it
    // stays at 19, where the ninth rider stands.
    for (const Case c :
         {Case{4, 20}, Case{8, 19}, Case{9, 19}, Case{12, 19}, Case{16, 18}, Case{17, 18}}) {
        RaceFixture f;
        auto& g = f.build(2, group({{"StartPlayer", std::to_string(start)},
                                    {"Cyclists", std::to_string(c.riders)}}));
        EXPECT_EQ(g.provisionalStart, c.provisionalStart) << c.riders;
        EXPECT_EQ(g.provisionalStart, start - c.riders / 8) << c.riders;
        for (int i = 1; i <= c.riders; ++i) {
            GameObject* rider = f.one("Corredor-" + std::to_string(i));
            ASSERT_TRUE(rider) << i;
            // Rider 8 gives 20 - 7 / 8 = 20, rider 9 gives 20 - 8 / 8 = 19 and rider 17 gives 20 -
            // 16 / 8 = 18.
            const int expectedWaypoint = start - (i - 1) / 8;
            // Riders 1 to 4 get row 0 and riders 5 to 8 row 1; rider 9 is back in row 0, but on
            // the next waypoint down.
            const int row = ((i - 1) / 4) % 2;
            const float lane = LevelGenerator::laneOffset(i);
            auto& mover = *rider->getComponent<MoveWaypoints>();
            EXPECT_EQ(mover.current, expectedWaypoint) << i;
            EXPECT_FLOAT_EQ(mover.offset, lane) << i;
            const glm::vec3 base = f.waypointPosition(expectedWaypoint);
            const glm::vec3 p = rider->transform().position();
            // The second row stands 2 units lower in z than the waypoint itself.
            EXPECT_NEAR(p.z, base.z - 2.0f * row, 1e-3f) << i;
            // Each rider is nudged sideways at random by -0.11 to 0.12 from the lane; the extra
            // 1e-4 only absorbs float rounding. The mover's own offset, checked above, holds the
            // lane without the nudge.
            EXPECT_GE(p.x, lane - 0.11f - 1e-4f) << i;
            EXPECT_LE(p.x, lane + 0.12f + 1e-4f) << i;
            EXPECT_GE(mover.speed, LevelGenerator::kRivalSpeedMin) << i;
        }
        // Looks one past the requested count to catch an off-by-one in the layout.
        EXPECT_FALSE(f.one("Corredor-" + std::to_string(c.riders + 1)));
    }
}

// The lanes repeat every four riders: the offset is (i - 1) % 4 - 1.5, so rider 5 is back at -1.5.
TEST(LevelGenerator, LanesRunLeftToRightAcrossTheRoad) {
    EXPECT_FLOAT_EQ(LevelGenerator::laneOffset(1), -1.5f);
    EXPECT_FLOAT_EQ(LevelGenerator::laneOffset(2), -0.5f);
    EXPECT_FLOAT_EQ(LevelGenerator::laneOffset(3), 0.5f);
    EXPECT_FLOAT_EQ(LevelGenerator::laneOffset(4), 1.5f);
    EXPECT_FLOAT_EQ(LevelGenerator::laneOffset(5), -1.5f);
}

// A count of zero still goes through the layout step, which is where provisionalStart gets its
// value: 12 - 0 / 8 = 12.
TEST(LevelGenerator, NoRivalsStillFixTheStartAtTheStartWaypoint) {
    RaceFixture f;
    auto& g = f.build(2, group({{"StartPlayer", "12"}, {"Cyclists", "0"}}));
    EXPECT_EQ(g.provisionalStart, 12);
    EXPECT_EQ(f.count("Corredor-1"), 0);
}

TEST(LevelGenerator, OnAMountainStageTheFirstNineRivalsClimbAtFourteen) {
    RaceFixture f;
    // Mountain has to stand ahead of Cyclists, because the speeds are set while the rivals are
    // laid out.
    f.build(2, group({{"Mountain", "2"}, {"StartPlayer", "20"}, {"Cyclists", "12"}}));
    for (int i = 1; i <= 12; ++i) {
        const float speed =
            f.one("Corredor-" + std::to_string(i))->getComponent<MoveWaypoints>()->speed;
        // From the tenth rival on, the speed is the one the template came with, not a random one.
        EXPECT_FLOAT_EQ(speed, i <= 9 ? 14.0f : RaceFixture::kTemplateRiderSpeed) << i;
    }
}

// Ordering rule 5: the mountain rule applies only to rivals laid out after it.
TEST(LevelGenerator, MountainOneOrAMountainReadLateLeavesRandomSpeeds) {
    // Two ways to miss the rule: a mountain value of 1, and a value of 2 read after the riders
    // exist. Nine rivals are used because those are exactly the ones the rule would cover.
    for (const Settings& s :
         {Settings{{"Mountain", "1"}, {"StartPlayer", "20"}, {"Cyclists", "9"}},
          Settings{{"StartPlayer", "20"}, {"Cyclists", "9"}, {"Mountain", "2"}}}) {
        RaceFixture f;
        f.build(2, group(s));
        for (int i = 1; i <= 9; ++i) {
            const float speed =
                f.one("Corredor-" + std::to_string(i))->getComponent<MoveWaypoints>()->speed;
            EXPECT_GE(speed, LevelGenerator::kRivalSpeedMin);
            EXPECT_LE(speed, LevelGenerator::kRivalSpeedMax);
            EXPECT_NE(speed, LevelGenerator::kMountainRivalSpeed);
        }
    }
}

// The peloton uses the same grid as the rivals but counts back from PelotonStart. Its riders are
// called Pelotonero when the stage type is Peloton and Corredor-1, Corredor-2 and so on otherwise.
TEST(LevelGenerator, ThePelotonIsLaidOutAtItsOwnWaypointWithoutSpeeds) {
    struct Case {
        const char* type;
        bool pelotonNames;
    };
    for (const Case c : {Case{"Peloton", true}, Case{"Specs", false}}) {
        RaceFixture f;
        // Cyclists is 0 so that no rival takes a Corredor name; those found below can only be
        // peloton riders. Type comes first because it decides the names.
        auto& g = f.build(2, group({{"Type", c.type},
                                    {"PelotonStart", "40"},
                                    {"PelotonSpeed", "8.5"},
                                    {"Peloton", "9"},
                                    {"StartPlayer", "10"},
                                    {"Cyclists", "0"}}));
        // Laying out the riders moves pelotonStart back just as it does the provisional start: 40
        // - 9 / 8 = 39.
        EXPECT_EQ(g.pelotonStart, 39) << c.type;
        EXPECT_FLOAT_EQ(g.pelotonSpeed, 8.5f);
        // The Pelotonero riders cannot be told apart by name, so the loop below relies on named()
        // returning them in the order they were laid out.
        const std::vector<GameObject*> riders =
            c.pelotonNames ? f.named("Pelotonero") : std::vector<GameObject*>{};
        if (c.pelotonNames) {
            // Stops the test before the loop can index past the end of a shorter list.
            ASSERT_EQ(riders.size(), 9u);
            EXPECT_EQ(f.count("Corredor-1"), 0);
        }
        for (int i = 1; i <= 9; ++i) {
            GameObject* rider = c.pelotonNames ? riders[static_cast<std::size_t>(i - 1)]
                                               : f.one("Corredor-" + std::to_string(i));
            ASSERT_TRUE(rider) << c.type << " " << i;
            auto& mover = *rider->getComponent<MoveWaypoints>();
            EXPECT_EQ(mover.current, i <= 8 ? 40 : 39);
            EXPECT_FLOAT_EQ(mover.offset, LevelGenerator::laneOffset(i));
            // PelotonSpeed ends up only in the generator's field; the riders' movers keep the
            // template's speed.
            EXPECT_FLOAT_EQ(mover.speed, RaceFixture::kTemplateRiderSpeed);
        }
    }
}

TEST(LevelGenerator, CarsWaitEveryFourWaypointsAheadOfTheStartInRandomPaint) {
    RaceFixture f;
    auto& g = f.build(2, group({{"StartPlayer", "10"}, {"Cars", "2"}}));
    EXPECT_EQ(g.cars, 2);
    for (int i = 1; i <= 2; ++i) {
        GameObject* car = f.one("Car-" + std::to_string(i));
        ASSERT_TRUE(car);
        // Car 1 stands on waypoint 14 and car 2 on 18. Each already heads for the waypoint after
        // its own, hence the + 1 in the next check.
        EXPECT_TRUE(near(car->transform().position(), f.waypointPosition(10 + 4 * i)));
        EXPECT_EQ(car->getComponent<CarMover>()->current, 10 + 4 * i + 1);
        // The paint is slot 0 of the renderer two levels down, so both the template and its clones
        // must keep that child layout.
        Material* paint =
            car->transform().child(0).child(0).gameObject().getComponent<MeshRenderer>()->material(
                0);
        ASSERT_TRUE(paint);
        // rfind with position 0 can match only at the very beginning, which makes this a prefix
        // test.
        EXPECT_EQ(paint->name().rfind("Paint-", 0), 0u) << paint->name();
    }
    // The template keeps its own paint.
    EXPECT_EQ(f.carTemplate->transform()
                  .child(0)
                  .child(0)
                  .gameObject()
                  .getComponent<MeshRenderer>()
                  ->material(0)
                  ->name(),
              "Stock");
}

TEST(LevelGenerator, TheLastCarMayHeadForTheLastWaypoint) {
    RaceFixture f;
    Log::Capture log;
    // Waypoint 10 + 4 x 12 + 1 = 59, the last of 60.
    auto& g = f.build(2, group({{"StartPlayer", "10"}, {"Cars", "12"}}));
    // This is the largest count that fits from waypoint 10. A thirteenth car would stand on 10 + 4
    // x 13 = 62, past the last index of 59, and is refused in a later test.
    EXPECT_TRUE(g.readResult().complete);
    EXPECT_EQ(f.one("Car-12")->getComponent<CarMover>()->current, 59);
    EXPECT_EQ(log.errorCount(), 0u);
}

// Ordering rules 3 and 4: grids and cars laid out before their start use the start as read
// so far (waypoint 0 by default).
TEST(LevelGenerator, GridsAndCarsReadBeforeTheirStartUseWaypointZero) {
    {
        // Four riders fit on waypoint 0, so the reading goes on. The later StartPlayer does not
        // move them, and provisionalStart keeps the 0 it got from the layout. The car heads for 0
        // + 4 x 1 + 1 = 5.
        RaceFixture f;
        auto& g = f.build(2, group({{"Cyclists", "4"}, {"Cars", "1"}, {"StartPlayer", "20"}}));
        EXPECT_EQ(f.one("Corredor-1")->getComponent<MoveWaypoints>()->current, 0);
        EXPECT_EQ(g.provisionalStart, 0);
        EXPECT_EQ(f.one("Car-1")->getComponent<CarMover>()->current, 5);
    }
    {
        // Rider 9 works out at 0 - 8 / 8 = -1. The refusal ends the reading before StartPlayer, so
        // startingPoint keeps its default.
        RaceFixture f;
        auto& g = f.build(2, group({{"Cyclists", "9"}, {"StartPlayer", "20"}}));
        EXPECT_FALSE(g.readResult().complete);  // rider 9 would stand before waypoint 0
        EXPECT_EQ(g.startingPoint, 0);
    }
    {
        // Reading PelotonStart late simply overwrites the field with 30, while the riders already
        // placed stay at waypoint 0.
        RaceFixture f;
        auto& g = f.build(2, group({{"Peloton", "4"}, {"PelotonStart", "30"}}));
        EXPECT_EQ(f.one("Corredor-1")->getComponent<MoveWaypoints>()->current, 0);
        EXPECT_EQ(g.pelotonStart, 30);
    }
}

TEST(LevelGenerator, ATemplateOrPaintTheSceneLacksStopsTheReading) {
    struct Case {
        const char* missing;
        Settings settings;
        const char* failed;
    };
    // Every list ends with EndPlayer, which would pass over a failure if the reading continued;
    // the finish row fails on EndPlayer itself.
    const std::vector<Case> cases = {
        {"riders", {{"StartPlayer", "20"}, {"Cyclists", "2"}, {"EndPlayer", "40"}}, "Cyclists"},
        {"paints", {{"StartPlayer", "20"}, {"Cars", "2"}, {"EndPlayer", "40"}}, "Cars"},
        {"start", {{"StartType", "1"}, {"StartPlayer", "20"}, {"EndPlayer", "40"}}, "StartPlayer"},
        {"finish", {{"StartPlayer", "20"}, {"EndPlayer", "40"}}, "EndPlayer"},
        {"marker", {{"Half", "20"}, {"EndPlayer", "40"}}, "Half"},
    };
    for (const Case& c : cases) {
        RaceFixture f;
        // The level file is written first and the hook set next, since buildWithFile() below runs
        // both the hook and the generator.
        f.writeLevels(RaceFixture::document(2, group(c.settings)));
        // The scene is set up without it, before the generator runs.
        f.beforeGenerator = [&c](LevelGenerator& g) {
            const std::string what = c.missing;
            if (what == "riders") g.enemyCyclist.clear();
            if (what == "paints") g.matCar.clear();
            // StartType 1 uses the field startTemplate2: types count from 0 while this field's
            // name counts from 1. Clearing another start template would leave this case passing
            // the reading.
            if (what == "start") g.startTemplate2 = nullptr;
            if (what == "finish") g.endTemplate = nullptr;
            if (what == "marker") g.oneKm = nullptr;
        };
        Log::Capture log;
        LevelGenerator& g = f.buildWithFile(2);
        EXPECT_FALSE(g.readResult().complete) << c.missing;
        EXPECT_EQ(g.readResult().failedElement, c.failed) << c.missing;
        // One missing template gives exactly one error line, because nothing after the refused
        // element is tried.
        EXPECT_EQ(log.errorCount(), 1u) << c.missing;
    }
}

TEST(LevelGenerator, ZoneListsSwitchOnTheirZones) {
    struct Case {
        const char* list;
        std::vector<bool> on;
        bool complete;
    };
    // Zones are numbered from 1, so "2" switches on zones[1], and naming a zone twice does no
    // harm. In "1!4" zone 1 exists but stays off: the list is checked as a whole before any zone
    // is touched.
    const std::vector<Case> cases = {
        {"2", {false, true, false}, true},   {"1!1", {true, false, false}, true},
        {"1!3", {true, false, true}, true},  {"1!4", {false, false, false}, false},
        {"0", {false, false, false}, false}, {"1;3", {false, false, false}, false}};
    for (const Case& c : cases) {
        RaceFixture f;
        Log::Capture log;
        auto& g = f.build(2, group({{"ActiveZone", c.list}}));
        // Goes through all the zones, so one switched on without being asked for is caught too.
        for (int z = 0; z < RaceFixture::kZones; ++z) {
            EXPECT_EQ(f.zones[static_cast<std::size_t>(z)]->activeSelf(),
                      c.on[static_cast<std::size_t>(z)])
                << c.list << " zone " << z + 1;
        }
        EXPECT_EQ(g.readResult().complete, c.complete) << c.list;
        EXPECT_EQ(log.errorCount(), c.complete ? 0u : 1u) << c.list;
    }
}

TEST(LevelGenerator, TheDistanceMarkerStandsAtItsWaypoint) {
    RaceFixture f;
    // The value is a waypoint index, not a distance, and the marker needs no start to have been
    // read.
    f.build(2, group({{"Half", "33"}}));
    ASSERT_TRUE(f.one("OneKm(Clone)"));
    EXPECT_TRUE(near(f.one("OneKm(Clone)")->transform().position(), f.waypointPosition(33)));
}

// What "EndPlayer" does by stage type, and level 21's energy rules.
TEST(LevelGenerator, StageTypesSwitchSpawnersAndPlaceTheFinish) {
    struct Case {
        const char* type;
        int level;
        bool finish, obstacles, powerUps, energy;
    };
    // An empty or unknown type counts as a plain stage with just a finish. Level 21 adds power-ups
    // and energy only to Specs and EscapedMount; SpecsMount and EscapedMountCars are unchanged by
    // it. The Energy type brings power-ups but not the energy panel.
    const Case cases[] = {
        {"", 3, true, false, false, false},
        {"Whatever", 3, true, false, false, false},
        {"Endless", 100, false, true, false, false},
        {"Survival", 101, false, true, true, false},
        {"Peloton", 5, false, false, false, false},
        {"Specs", 20, true, true, false, false},
        {"Specs", 21, true, true, true, true},
        {"SpecsMount", 21, true, false, false, false},
        {"EscapedMount", 8, true, true, false, false},
        {"EscapedMount", 21, true, true, true, true},
        {"EscapedMountCars", 21, true, false, false, false},
        {"Energy", 6, true, false, true, false},
        {"Yinkana", 7, true, true, false, false},
    };
    for (const Case& c : cases) {
        RaceFixture f;
        Log::Capture log;
        f.build(
            c.level,
            group(
                {{"Type", c.type}, {"StartPlayer", "10"}, {"EndPlayer", "45"}, {"Cyclists", "0"}}));
        const std::string what = std::string(c.type) + " in level " + std::to_string(c.level);
        EXPECT_EQ(f.count("Finish(Clone)"), c.finish ? 1 : 0) << what;
        EXPECT_EQ(f.shit->activeSelf(), c.obstacles) << what;
        EXPECT_EQ(f.pow->activeSelf(), c.powerUps) << what;
        // The panel and the rider's falling energy share one expected value, because a level must
        // have both or neither.
        EXPECT_EQ(f.energyPanel->activeSelf(), c.energy) << what;
        EXPECT_EQ(f.rider->energyFall, c.energy) << what;
        // An unknown type is not an error, so the Whatever row passes here too; it is reported as
        // a warning instead.
        EXPECT_EQ(log.errorCount(), 0u) << what;
    }
}

TEST(LevelGenerator, DescriptionsComeInThePlayersLanguageOnly) {
    // Both languages are in the same entry, so a handler that ignored the language would let the
    // French lines, read last, overwrite the English ones.
    const std::string lines = group({{"EN1", "Flat out"},
                                     {"EN2", "to the"},
                                     {"EN3", "line"},
                                     {"FR1", "À bloc"},
                                     {"FR2", "jusqu'à"},
                                     {"FR3", "la ligne"}});
    struct Case {
        int lang;
        const char* d1;
        const char* d3;
    };
    for (const Case c :
         {Case{0, "Flat out", "line"}, Case{3, "À bloc", "la ligne"}, Case{6, "", ""}}) {
        RaceFixture f;
        // The preference has to be set before the build, since the generator picks the description
        // lines while it reads the entry.
        f.engine.prefs().setInt("Lang", c.lang);
        auto& g = f.build(2, lines);
        EXPECT_EQ(g.lang, c.lang);
        EXPECT_EQ(g.d1, c.d1) << c.lang;
        // Language 6 has no lines in this group, so the descriptions stay empty instead of falling
        // back to another language.
        EXPECT_EQ(g.d3, c.d3) << c.lang;
    }
}

// The element's presence is the whole setting. Empty text is fine here, whereas a numeric setting
// without text would be refused.
TEST(LevelGenerator, AutoAccelNeedsNoContent) {
    RaceFixture f;
    auto& g = f.build(2, group({{"AutoAccel", ""}}));
    EXPECT_TRUE(g.autoAccel);
}

TEST(LevelGenerator, RepeatedSettingsApplyAgain) {
    RaceFixture f;
    // The two groups end up in one entry and are read one after the other, so a setting may repeat
    // within a group or across groups.
    auto& g = f.build(
        2, group({{"MaxTime", "60"}, {"StartPlayer", "20"}, {"Cyclists", "2"}, {"MaxTime", "75"}}) +
               group({{"Cyclists", "1"}}));
    // For a plain value the last one read wins.
    EXPECT_FLOAT_EQ(g.time1, 75.0f);
    // A second group of rivals is laid out again from the start, reusing the names.
    EXPECT_EQ(f.count("Corredor-1"), 2);
    // The second layout has a single rider, so only the name Corredor-1 occurs twice. Riders from
    // the first layout are not removed.
    EXPECT_EQ(f.count("Corredor-2"), 1);
}

// Endless and Survival: a random start among the scene's four, the route possibly reversed.
TEST(LevelGenerator, OpenEndedRunsStartAtARandomCandidateOnAPossiblyReversedRoute) {
    struct Case {
        int level;
        const char* type;
        int reverse;
        int candidate;  // 0 or 1 within the direction's pair
    };
    for (const Case c :
         {Case{100, "Endless", 0, 0}, Case{100, "Endless", 0, 1}, Case{100, "Endless", 1, 0},
          Case{101, "Survival", 1, 1}, Case{101, "Survival", 0, 1}}) {
        // Looks for a seed whose first draw is the wanted direction and whose second is the wanted
        // candidate. This ties the test to the generator's draw order: another draw ahead of these
        // two would shift the results.
        const std::uint32_t seed = RaceFixture::seedWhere(
            [&](Random& r) { return r.range(0, 2) == c.reverse && r.range(0, 2) == c.candidate; });
        // A seed of 0 is the helper's sign that no match was found.
        ASSERT_NE(seed, 0u);
        RaceFixture f;
        Log::Capture log;
        // The StartPlayer value of 3 does not decide the start here; the element only triggers the
        // random choice.
        auto& g = f.build(
            c.level,
            group({{"Type", c.type}, {"StartPlayer", "3"}, {"EndPlayer", "50"}, {"Cyclists", "0"}}),
            seed);
        const std::string what = std::string(c.type) + " reverse " + std::to_string(c.reverse);
        EXPECT_EQ(log.errorCount(), 0u) << what;
        EXPECT_EQ(g.reverse, c.reverse) << what;
        EXPECT_EQ(g.waypointObject, c.reverse ? f.routeB : f.routeA) << what;
        EXPECT_TRUE(f.blocks[0]->activeSelf()) << what;
        // The scene's candidates come in pairs, forward ones first: reverse 1 with candidate 0 is
        // entry 2, and reverse 1 with candidate 1 is entry 3.
        EXPECT_EQ(g.startingPoint,
                  f.startingPoints[static_cast<std::size_t>(2 * c.reverse + c.candidate)])
            << what;
        const int last = RaceFixture::kRouteLength - 1;
        // Waypoint names keep their original numbers, so reversing shows in the order: the
        // reversed array runs from B-59 down to B-0.
        EXPECT_EQ(g.waypointArray.front()->name(), c.reverse ? "B-" + std::to_string(last) : "A-0")
            << what;
        EXPECT_EQ(g.waypointArray.back()->name(), c.reverse ? "B-0" : "A-" + std::to_string(last));
        // The start template stands on the start of the (reversed) array.
        ASSERT_TRUE(f.one("Start-0(Clone)"));
        EXPECT_TRUE(near(
            f.one("Start-0(Clone)")->transform().position(),
            g.waypointArray[static_cast<std::size_t>(g.startingPoint)]->transform().position()));
    }
}

// Ordering rule 3: in open-ended runs an index means the reversed route only once the start
// has been read.
TEST(LevelGenerator, IndicesReadAfterAReversedStartUseTheReversedRoute) {
    // Only the direction is fixed. The second draw picks the start, which has no effect on where
    // the marker goes.
    const std::uint32_t seed = RaceFixture::seedWhere([](Random& r) { return r.range(0, 2) == 1; });
    // Index 5 counted from the other end of 60 waypoints: 60 - 1 - 5 = 54.
    const int mirrored = RaceFixture::kRouteLength - 1 - 5;
    struct Case {
        Settings settings;
        int markerAt;
    };
    // The same Half value lands at 54 when read after the start and at 5 when read before it,
    // since the array is turned round only when StartPlayer is handled.
    for (const Case& c :
         {Case{{{"Type", "Endless"}, {"StartPlayer", "0"}, {"Half", "5"}}, mirrored},
          Case{{{"Type", "Endless"}, {"Half", "5"}, {"StartPlayer", "0"}}, 5}}) {
        RaceFixture f;
        f.build(100, group(c.settings), seed);
        ASSERT_TRUE(f.one("OneKm(Clone)"));
        EXPECT_TRUE(
            near(f.one("OneKm(Clone)")->transform().position(), f.waypointPosition(c.markerAt)))
            << c.markerAt;
    }
}

TEST(LevelGenerator, AMalformedValueOrAnOutsideIndexStopsTheReadingThere) {
    struct Case {
        Settings settings;
        const char* failed;
    };
    // Half 60 is one past the last index, 59. Thirteen cars would need waypoint 62, and rider 17
    // from start 1 would stand at 1 - 16 / 8 = -1. In 32-bit arithmetic 1073741824 x 4 wraps to 0
    // and 2147483647 x 4 to -4, both of which would slip under an upper limit.
    const std::vector<Case> cases = {
        {{{"StartPlayer", "10"}, {"MaxTime", "ninety"}, {"EndPlayer", "40"}}, "MaxTime"},
        {{{"StartPlayer", "10"}, {"Cyclists", "-2"}, {"EndPlayer", "40"}}, "Cyclists"},
        {{{"StartPlayer", "100"}, {"EndPlayer", "40"}}, "StartPlayer"},
        {{{"StartPlayer", "10"}, {"Half", "60"}, {"EndPlayer", "40"}}, "Half"},
        {{{"StartPlayer", "10"}, {"PelotonStart", "-1"}, {"EndPlayer", "40"}}, "PelotonStart"},
        {{{"StartPlayer", "10"}, {"Cars", "13"}, {"EndPlayer", "40"}}, "Cars"},
        // Four waypoints a car: the count times four must not wrap round to a small number.
        {{{"StartPlayer", "10"}, {"Cars", "2147483647"}, {"EndPlayer", "40"}}, "Cars"},
        {{{"StartPlayer", "10"}, {"Cars", "1073741824"}, {"EndPlayer", "40"}}, "Cars"},
        {{{"StartPlayer", "1"}, {"Cyclists", "17"}, {"EndPlayer", "40"}}, "Cyclists"},
        {{{"StartPlayer", "10"}, {"StartType", "1.0"}, {"EndPlayer", "40"}}, "StartType"},
    };
    for (const Case& c : cases) {
        RaceFixture f;
        Log::Capture log;
        auto& g = f.build(2, group(c.settings));
        EXPECT_FALSE(g.readResult().complete) << c.failed;
        EXPECT_EQ(g.readResult().failedElement, c.failed);
        // What came before stays; nothing after is read.
        EXPECT_EQ(f.count("Finish(Clone)"), 0) << c.failed;
        // EndPlayer is the last element in each row, so an ending point still at 0 shows that it
        // was never reached.
        EXPECT_EQ(g.endingPoint, 0) << c.failed;
        ASSERT_EQ(log.errorCount(), 1u) << c.failed;
        EXPECT_NE(log.errors().front().find(c.failed), std::string::npos);
        EXPECT_NE(log.errors().front().find("level 2"), std::string::npos);
    }
}

// What the reader would pass over in silence gets one warning line naming the level, the
// element and the value; the race is still built.
TEST(LevelGenerator, SuspectSettingsGetOneWarningEachNamingLevelElementAndValue) {
    // A level that draws no warning by itself. Each case adds or removes a single element, so the
    // one warning expected can come only from that change.
    const Settings whole = {
        {"StartPlayer", "10"}, {"Cyclists", "0"}, {"EndPlayer", "40"}, {"MaxTime", "90"}};
    struct Case {
        Settings settings;
        const char* warned;
    };
    // The extra element goes at the end, after the finish has been placed, so even a new Type
    // cannot change what is built.
    const auto with = [&](std::pair<std::string, std::string> extra) {
        Settings s = whole;
        s.push_back(std::move(extra));
        return s;
    };
    const auto without = [&](const std::string& name) {
        Settings s;
        for (const auto& e : whole) {
            if (e.first != name) s.push_back(e);
        }
        return s;
    };
    // The huge speed is written out digit by digit because exponents are refused as malformed. The
    // expected text quotes only its first digits.
    const std::vector<Case> cases = {
        {with({"Type", "Sprint"}), "element Type with value 'Sprint' is not a stage type"},
        {with({"MaxTme", "90"}), "element MaxTme is not one the game reads"},
        {with({"GoalTime", "0"}), "element GoalTime with value '0'"},
        {with({"HalfTime", "-5"}), "element HalfTime with value '-5'"},
        {with({"MaxEnemySpeed", "300000000000000000000000000000000000000"}),
         "element MaxEnemySpeed with value '3000"},
        {without("MaxTime"), "no element MaxTime"},
        {without("Cyclists"), "no element Cyclists"},
        {without("StartPlayer"), "no element StartPlayer"},
    };
    for (const Case& c : cases) {
        RaceFixture f;
        Log::Capture log;
        f.build(2, group(c.settings));
        std::vector<std::string> warnings;
        // Warnings are picked out by the word in their text, not by log level, so any other line
        // containing that word would count as well.
        for (const Log::Line& l : log.lines()) {
            if (l.text.find("warning") != std::string::npos) warnings.push_back(l.text);
        }
        // Exactly one is required, and the ASSERT also keeps front() below from running on an
        // empty list.
        ASSERT_EQ(warnings.size(), 1u) << c.warned;
        EXPECT_NE(warnings.front().find("level 2"), std::string::npos) << warnings.front();
        EXPECT_NE(warnings.front().find(c.warned), std::string::npos) << warnings.front();
    }
}

// A finish where the start is would be won at once: nothing is built and one line says why.
TEST(LevelGenerator, AnEntryThatCannotMakeARaceIsRefused) {
    RaceFixture f;
    Log::Capture log;
    auto& g = f.build(
        2,
        group({{"StartPlayer", "10"}, {"Cyclists", "4"}, {"EndPlayer", "10"}, {"MaxTime", "90"}}));
    EXPECT_FALSE(g.readResult().complete);
    EXPECT_EQ(f.count("Finish(Clone)"), 0);
    // Waypoint 10 is a valid index on its own, but because it equals the start it is not even
    // stored.
    EXPECT_EQ(g.endingPoint, 0);
    ASSERT_EQ(log.errorCount(), 1u);
    EXPECT_NE(log.errors().front().find("level 2"), std::string::npos);
    EXPECT_NE(log.errors().front().find("EndPlayer 10"), std::string::npos);
}

TEST(LevelGenerator, RidersPlacedBeforeTheGridRanOutOfRoadStay) {
    RaceFixture f;
    // From start 1, riders 9 to 16 stand on waypoint 0 and rider 17 would need -1. The layout
    // stops there and does not take back the sixteen already placed.
    auto& g = f.build(2, group({{"StartPlayer", "1"}, {"Cyclists", "20"}}));
    EXPECT_FALSE(g.readResult().complete);
    EXPECT_EQ(f.count("Corredor-16"), 1);
    EXPECT_EQ(f.count("Corredor-17"), 0);
}

TEST(LevelGenerator, AMissingEntryOrFileOrHandOffBuildsNothing) {
    {
        RaceFixture f;
        Log::Capture log;
        // The file is well formed but holds only level 3, so the lookup for level 4 is what fails.
        f.writeLevels(RaceFixture::document(3, group({{"StartPlayer", "10"}})));
        auto& g = f.buildWithFile(4);
        EXPECT_FALSE(g.entryFound());
        EXPECT_TRUE(log.contains(Log::Level::Error, "L4A"));
        EXPECT_EQ(f.count("Start-0(Clone)"), 0);
    }
    {
        RaceFixture f;
        Log::Capture log;
        // StartPlayer is never closed. Level 4 is named in the text, yet a document that does not
        // parse offers no entries.
        f.writeLevels("<Levels><L4A><G><StartPlayer>10</G></L4A>");
        auto& g = f.buildWithFile(4);
        EXPECT_FALSE(g.entryFound());
        EXPECT_TRUE(log.contains(Log::Level::Error, "not an XML document"));
        EXPECT_EQ(f.count("Start-0(Clone)"), 0);
    }
    {
        RaceFixture f;
        Log::Capture log;
        f.writeLevels(RaceFixture::document(4, group({{"StartPlayer", "10"}})));
        // Passing false leaves out the LevelPersistentControl hand-off. The entry for level 4
        // exists and is valid, so the missing start can only be due to that.
        auto& g = f.buildWithFile(4, 1, false);
        EXPECT_EQ(g.lvlControl, nullptr);
        EXPECT_TRUE(log.contains(Log::Level::Error, "LevelPersistentControl"));
        EXPECT_EQ(f.count("Start-0(Clone)"), 0);
    }
}

TEST(LevelGenerator, ALevelWithoutARouteInThisSceneBuildsNothing) {
    RaceFixture f;
    Log::Capture log;
    // The file does have an entry for level 30; what is absent is a route in the scene. Without
    // one the waypoint array stays empty and StartPlayer 10 has nothing to index.
    f.writeLevels(RaceFixture::document(30, group({{"StartPlayer", "10"}})));
    auto& g = f.buildWithFile(30);
    EXPECT_EQ(g.waypointObject, nullptr);
    EXPECT_TRUE(g.waypointArray.empty());
    // Only a lower bound, so the test does not fix how many lines this case logs.
    EXPECT_GE(log.errorCount(), 1u);
    EXPECT_EQ(f.count("Start-0(Clone)"), 0);
}

}  // namespace
}  // namespace velorun
