/*
 * Checks small shared helpers one at a time, mainly by feeding them plain values at and beyond the
 * edges of their ranges. The waypoint test needs an Engine, because its points are transforms of
 * objects in a world. The last test works on a record shared by the whole process, so it has to
 * reset that record before using it.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/World.h"
#include "shared/ControlName.h"
#include "shared/GameDataManager.h"
#include "shared/LevelNumber.h"
#include "shared/Route.h"
#include "shared/StageTypes.h"
#include "shared/TextFormat.h"

namespace velorun {
namespace {

TEST(Route, WrapAndAdvanceStayOnTheLoop) {
    struct Case {
        int index, count, wrapped;
    };
    // Negative indices count back from the end: -11 % 5 is -1 in C++, and adding 5 gives 4. A
    // count of 0 gives index 0, where a plain modulo would divide by zero.
    for (Case c : {Case{0, 5, 0}, Case{5, 5, 0}, Case{-1, 5, 4}, Case{12, 5, 2}, Case{-11, 5, 4},
                   Case{3, 0, 0}}) {
        EXPECT_EQ(Route::wrap(c.index, c.count), c.wrapped) << c.index << " of " << c.count;
    }
    // From the last index the next step leads back to the first.
    EXPECT_EQ(Route::advance(4, 5), 0);
    EXPECT_EQ(Route::advance(2, 5), 3);
}

TEST(Route, PointOnRoadUsesTheWaypointRightAxis) {
    Engine engine;
    auto& wp = engine.world().createObject("wp").transform();
    wp.setPosition({5, 1, 0});
    wp.setEulerAngles({0, 90, 0});  // travelling along +X; right is -Z
    // The offset of 2 runs along the waypoint's own right axis, here -Z, so z goes from 0 to -2
    // while x stays 5. The tolerance absorbs the rounding of the rotation.
    glm::vec3 p = Route::pointOnRoad(wp, 2.0f);
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.z, -2, 1e-4);
    EXPECT_FALSE(Route::hasSplit(wp));
    // Adding this child is what turns the waypoint into a split, and the child's transform is then
    // the alternative.
    auto& alt = engine.world().createObject("alt", &wp.gameObject()).transform();
    EXPECT_TRUE(Route::hasSplit(wp));
    EXPECT_EQ(Route::alternative(wp), &alt);
}

TEST(StageTypes, TextsAndGameModes) {
    struct Case {
        const char* text;
        StageType type;
        GameMode mode;
    };
    // Several types share one mode: SpecsMount and EscapedMount both run as SpecsMode, yet
    // EscapedMountCars is PlainMode. Texts that match no type, such as "Mountain" or the empty
    // one, become Plain.
    for (Case c :
         {Case{"Endless", StageType::Endless, EndlessMode},
          Case{"Survival", StageType::Survival, SurvivalMode},
          Case{"Specs", StageType::Specs, SpecsMode},
          Case{"SpecsMount", StageType::SpecsMount, SpecsMode},
          Case{"EscapedMount", StageType::EscapedMount, SpecsMode},
          Case{"EscapedMountCars", StageType::EscapedMountCars, PlainMode},
          Case{"Energy", StageType::Energy, EnergyMode},
          Case{"Peloton", StageType::Peloton, PlainMode},
          Case{"Yinkana", StageType::Yinkana, PlainMode},
          Case{"Mountain", StageType::Plain, PlainMode}, Case{"", StageType::Plain, PlainMode}}) {
        EXPECT_EQ(StageTypes::fromText(c.text), c.type) << c.text;
        EXPECT_EQ(StageTypes::gameMode(c.type), c.mode) << c.text;
    }
}

// Levels 1 to 22 are valid and so is 101, which lies outside that run. Indices start at 0, so
// level 22 has index 21, the last one.
TEST(LevelNumber, IndicesAndStages) {
    EXPECT_TRUE(LevelNumber::isValid(1));
    EXPECT_TRUE(LevelNumber::isValid(22));
    EXPECT_TRUE(LevelNumber::isValid(101));
    EXPECT_FALSE(LevelNumber::isValid(23));
    EXPECT_FALSE(LevelNumber::isValid(0));
    EXPECT_EQ(LevelNumber::index(22), 21);
    EXPECT_EQ(LevelNumber::stage(2), 1);
}

// Parts are counted from 0. An empty part, a part that is not a number and a part that does not
// exist all give nullopt, so callers cannot mistake them for 0.
TEST(ControlName, PartsSplitAtDashes) {
    EXPECT_EQ(ControlName::part("ImproveSpeed-2-500", 0), "ImproveSpeed");
    EXPECT_EQ(ControlName::number("ImproveSpeed-2-500", 1), 2);
    EXPECT_EQ(ControlName::number("ImproveSpeed-2-500", 2), 500);
    EXPECT_EQ(ControlName::number("Pay-", 1), std::nullopt);
    EXPECT_EQ(ControlName::number("Pay-x", 1), std::nullopt);
    EXPECT_EQ(ControlName::number("Pay", 1), std::nullopt);
}

TEST(TextFormat, WholeAndOneDecimal) {
    EXPECT_EQ(TextFormat::whole(12500), "12500");
    EXPECT_EQ(TextFormat::oneDecimal(12.345), "12.3");
    // -0.01 rounds to zero and must lose its minus sign; 0.0 / 0.0 is NaN and is shown as zero
    // too.
    EXPECT_EQ(TextFormat::oneDecimal(-0.01), "0.0");
    EXPECT_EQ(TextFormat::oneDecimal(0.0 / 0.0), "0.0");
}

TEST(GameDataManager, OneRecordForTheRun) {
    // The record outlives a single test, so values left by an earlier one are cleared first. The 7
    // is then written through one Instance() call and read through another, which shows that both
    // reach the same object.
    GameDataManager::resetForTests();
    GameDataManager::Instance().number = 7;
    EXPECT_EQ(GameDataManager::Instance().number, 7);
    EXPECT_FALSE(GameDataManager::Instance().istrue);
    GameDataManager::resetForTests();
    EXPECT_EQ(GameDataManager::Instance().number, 0);
}

}  // namespace
}  // namespace velorun
