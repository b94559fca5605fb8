/*
 * Loads the race scenes through the real registry and holds them against the rules a race relies
 * on: the scene for a level number, routes, prices, forks, waypoint facing, road colliders and
 * slopes. Most tests build a LoadedRace, which sets the level and then loads its scene, so the
 * generator it exposes has already read the level's entry and filled its waypoint lists. Each one
 * owns a whole engine, so nothing carries over from one level to the next through its world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/LevelGenerator.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/Route.h"

namespace velorun {
namespace {

// The stages run from 1 to 22, and 100 and 101 are the open-ended races. The numbers between are
// no levels: the scene rule answers 0 for them.
const std::vector<int> kAllLevels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,
                                     13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 100, 101};

// An engine with one level's race scene in it. The generator points into the engine's world, so it
// must not be used after this object is gone.
struct LoadedRace {
    explicit LoadedRace(int level, std::uint32_t seed = 3) {
        SceneRegistry::registerAll(engine.scenes());
        engine.random().seed(seed);
        // The level has to stand in the world before the load, because the generator reads its
        // entry while the scene is being built.
        LevelControl::ensure(engine.world()).level = level;
        loaded = engine.loadSceneNow(RaceSceneBuilder::sceneFor(level));
        // With no holder in the world the generator stays null, and the test over every level
        // asserts on that before using it.
        GameObject* holder = engine.world().find(LevelGenerator::kObjectName);
        generator = holder ? holder->getComponent<LevelGenerator>() : nullptr;
    }
    Engine engine;
    bool loaded = false;
    LevelGenerator* generator = nullptr;
};

TEST(RaceScenes, TheSceneIndexRuleSendsEveryLevelToItsScene) {
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(RaceSceneBuilder::sceneFor(level), 1);
    for (int level : {11, 12, 13, 14, 16, 17, 18, 19, 20, 21}) {
        EXPECT_EQ(RaceSceneBuilder::sceneFor(level), 2) << level;
    }
    // These two are the exceptions among 11 to 22, which is why the list above skips 15 and stops
    // at 21.
    for (int level : {15, 22}) EXPECT_EQ(RaceSceneBuilder::sceneFor(level), 3);
    for (int level : {100, 101}) EXPECT_EQ(RaceSceneBuilder::sceneFor(level), 1);
    // Zero is the answer below the range, above it and in the gap between 22 and 100.
    for (int level : {0, -1, 23, 99, 102}) EXPECT_EQ(RaceSceneBuilder::sceneFor(level), 0);
}

// Every shipped entry builds in its scene, read to its end, without an error line. One case
// per level, so the builds run side by side.
class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, BuildsInItsSceneWithoutAnError) {
    const int level = GetParam();
    // The capture starts before the race is built, so errors logged during the load count as well
    // as those of the first frame.
    Log::Capture log;
    LoadedRace race(level);
    ASSERT_TRUE(race.loaded) << level;
    ASSERT_TRUE(race.generator) << level;
    const LevelGenerator& g = *race.generator;
    EXPECT_TRUE(g.entryFound()) << level;
    // An incomplete read names the element it stopped at, which the failure message passes on.
    EXPECT_TRUE(g.readResult().complete) << level << ": " << g.readResult().failedElement;
    EXPECT_FALSE(g.waypointArray.empty()) << level;
    // One frame lets start-up code run before the log is read. It does not begin the countdown, so
    // the status below is still Start.
    race.engine.step(1.0f / 60.0f);
    for (const std::string& line : log.errors()) ADD_FAILURE() << "level " << level << ": " << line;
    GameObject* camera = race.engine.world().find(GameController::kObjectName);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->getComponent<GameController>()->raceStatus(), RaceStatus::Start);
}

INSTANTIATE_TEST_SUITE_P(RaceScenes, EveryLevel, ::testing::ValuesIn(kAllLevels));

TEST(RaceScenes, EachSceneHasARouteForEveryLevelItHosts) {
    struct Case {
        int scene;
        std::vector<int> slots;
    };
    // A stage's slot is its own number. Slot 11 occurs twice: in scene 1 it is the twin of the
    // loop in slot 0, in scene 2 it is the road of stage 11.
    for (const Case& c : {Case{1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          Case{2, {11, 12, 13, 14, 16, 17, 18, 19, 20, 21}}, Case{3, {15, 22}}}) {
        // One level per scene is enough, since a scene carries the routes of all its levels:
        // loading level 11 must also bring slot 21.
        const int level = c.scene == 1 ? 1 : c.scene == 2 ? 11 : 15;
        LoadedRace race(level);
        const LevelGenerator& g = *race.generator;
        for (int slot : c.slots) {
            // The groups are indexed by slot and may hold null, so the size is checked before the
            // index and the pointer before it is followed.
            ASSERT_LT(slot, static_cast<int>(g.wayPointGroups.size())) << c.scene;
            ASSERT_TRUE(g.wayPointGroups[static_cast<std::size_t>(slot)]) << c.scene << "/" << slot;
            EXPECT_GT(g.wayPointGroups[static_cast<std::size_t>(slot)]->transform().childCount(),
                      50u);
            ASSERT_TRUE(g.blockZones[static_cast<std::size_t>(slot)]) << c.scene << "/" << slot;
        }
        if (c.scene == 1) {
            EXPECT_EQ(g.startingPoints.size(), 4u);
        }
    }
}

// The race scenes' unlock offer and the menu's level map charge the same for every level.
TEST(RaceScenes, EveryRaceSceneAndTheLevelMapChargeTheSameUnlockPrices) {
    Engine menuEngine;
    SceneRegistry::registerAll(menuEngine.scenes());
    ASSERT_TRUE(menuEngine.loadSceneNow(SceneRegistry::kMenuIndex));
    ASSERT_TRUE(MenuController::instance());
    // Taken as a copy, so the expected prices stay put while the race engines below are built.
    const std::vector<int> menuPrices = MenuController::instance()->widgets.unlockPriceArray;
    // One price for each of the 22 stages, with the prologue, level 1, at index 0.
    ASSERT_EQ(menuPrices.size(), 22u);
    EXPECT_EQ(menuPrices[0], 0);  // the prologue is open from the start
    // One level from each of the three scenes.
    for (int level : {1, 11, 15}) {
        LoadedRace race(level);
        GameObject* camera = race.engine.world().find(GameController::kObjectName);
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->getComponent<GameController>()->session().unlockPrices, menuPrices)
            << "scene of level " << level;
    }
}

// The village road of stage 4 forks for a stretch: each waypoint there has its other point as
// first child, on the road two metres to the right, so the split rule is ridden in a race.
TEST(RaceScenes, TheRouteFileForksAStretchOfStageFour) {
    LoadedRace race(4);
    const LevelGenerator& g = *race.generator;
    const Transform& route = g.wayPointGroups[4]->transform();
    int forks = 0;
    for (std::size_t i = 0; i < route.childCount(); ++i) {
        const Transform& w = route.child(i);
        if (!Route::hasSplit(w)) continue;
        ++forks;
        const Transform& alt = *Route::alternative(w);
        EXPECT_EQ(alt.gameObject().name(), "Alt");
        const glm::vec3 d = alt.position() - w.position();
        // The offset is split along the waypoint's own axes: about 2 to the right and about 0
        // ahead, so the other point is beside its waypoint and neither branch gains ground.
        EXPECT_NEAR(glm::dot(d, w.right()), 2.0f, 0.1f) << i;
        EXPECT_NEAR(glm::dot(d, w.forward()), 0.0f, 0.1f) << i;
        EXPECT_GE(i, 20u);
        EXPECT_LE(i, 35u);
    }
    // Indices 20 to 35 are 16 waypoints, so this count together with the bounds above means the
    // stretch forks without a gap.
    EXPECT_EQ(forks, 16);
}

// Waypoints face the way they are ridden: the forward loop along its order, its twin in
// slot 11 against it, so the reversed array of slot 11 rides the loop the other way round.
TEST(RaceScenes, WaypointsFaceTheDirectionTheyAreRidden) {
    LoadedRace race(100);
    const LevelGenerator& g = *race.generator;
    for (int slot : {0, 1, 11}) {
        const Transform& route = g.wayPointGroups[static_cast<std::size_t>(slot)]->transform();
        // Slot 11 keeps its children in loop order but faces them backwards, so its dot product is
        // near -1 and the sign turns it into 1.
        const float sense = slot == 11 ? -1.0f : 1.0f;
        for (std::size_t i = 0; i + 1 < route.childCount(); ++i) {
            glm::vec3 d = route.child(i + 1).position() - route.child(i).position();
            // Height is dropped so that a climb does not count as a turn. The limit of 0.9 allows
            // about 26 degrees between the facing and the way to the next point.
            d.y = 0.0f;
            EXPECT_GT(glm::dot(route.child(i).forward(), glm::normalize(d)) * sense, 0.9f)
                << slot << " at " << i;
        }
    }
}

TEST(RaceScenes, TheRoadIsAColliderTaggedRoadUnderEveryWaypoint) {
    for (int level : {2, 12, 15, 100}) {
        LoadedRace race(level);
        PhysicsWorld& physics = PhysicsWorld::of(race.engine.world());
        const std::vector<GameObject*>& route = race.generator->waypointArray;
        // Every seventeenth waypoint is sampled, which spreads the rays over the whole route
        // without casting one per point.
        for (std::size_t i = 0; i < route.size(); i += 17) {
            const glm::vec3 p = route[i]->transform().position();
            RaycastHit hit;
            // The ray starts half a metre above the waypoint, because one starting on the surface
            // itself could miss it.
            ASSERT_TRUE(physics.raycast(p + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit, 5.0f))
                << level << " at " << i;
            ASSERT_TRUE(hit.gameObject) << level;
            EXPECT_EQ(hit.gameObject->tag(), "Road") << level << " at " << i;
            EXPECT_NEAR(hit.point.y, p.y, 0.05f) << level << " at " << i;
        }
    }
}

// The roads climb and descend: every scene has roads that rise and fall by tens of metres,
// and none has a wall no rider could get up.
TEST(RaceScenes, TheRoadsHaveRealClimbsAndDescents) {
    for (int level : {1, 11, 15}) {
        LoadedRace race(level);
        float mostClimbed = 0.0f, mostDescended = 0.0f;
        // All roads of the scene are measured, not just that of the loaded level; slots without a
        // road are null.
        for (GameObject* group : race.generator->wayPointGroups) {
            if (!group) continue;
            const Transform& route = group->transform();
            float climb = 0.0f, descent = 0.0f;
            for (std::size_t i = 0; i + 1 < route.childCount(); ++i) {
                const glm::vec3 a = route.child(i).position();
                const glm::vec3 b = route.child(i + 1).position();
                const float rise = b.y - a.y;
                (rise > 0 ? climb : descent) += std::abs(rise);
                // Height change over horizontal distance: 0.6 m over 5 m is 0.12 and passes, 0.7 m
                // is 0.14 and fails. Descents are held to the same limit.
                EXPECT_LT(std::abs(rise) / std::hypot(b.x - a.x, b.z - a.z), 0.13f)
                    << "scene of level " << level << ", " << group->name() << " at " << i;
            }
            // The best climb and the best descent may come from different roads of the scene.
            mostClimbed = std::max(mostClimbed, climb);
            mostDescended = std::max(mostDescended, descent);
        }
        EXPECT_GT(mostClimbed, 30.0f) << "scene of level " << level;
        EXPECT_GT(mostDescended, 30.0f) << "scene of level " << level;
    }
}

}  // namespace
}  // namespace velorun
