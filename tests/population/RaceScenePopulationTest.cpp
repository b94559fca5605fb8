/*
 * Loads real race scenes by level and checks that their spawners come out with the right objects,
 * tags and colliders. ShippedRace sets the level, loads the matching scene and steps once, after
 * which the pools can be read through the spawner found by name. Obstacles must be solid and coins
 * must be triggers.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "population/FlagMan.h"
#include "population/PowPool.h"
#include "population/PowUp.h"
#include "population/ShitGenerator.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"

namespace velorun::test {
namespace {

// A shipped race scene loaded for one level, as the game does it.
struct ShippedRace {
    explicit ShippedRace(int level) {
        // The order matters: the seed makes the random placing repeatable, and the level has to be
        // in place before the scene that depends on it is loaded. The step then lets the spawners
        // fill their pools.
        engine.random().seed(4);
        SceneRegistry::registerAll(engine.scenes());
        LevelControl::ensure(engine.world()).level = level;
        engine.loadSceneNow(RaceSceneBuilder::sceneFor(level));
        engine.step(1.0f / 60.0f);
    }
    // Searches inactive objects too, because a spawner that a stage leaves switched off must still
    // be found. Gives null if the object or its component is missing, so callers assert first.
    template <class T>
    T* spawner(const char* name) {
        GameObject* o = engine.world().findIncludingInactive(name);
        return o ? o->getComponent<T>() : nullptr;
    }
    Engine engine;
};

TEST(RaceScenePopulation, ObstaclesCarryTheHazardTagsAndDropOntoTheRoad) {
    ShippedRace race(5);  // a Yinkana stage
    auto* obstacles = race.spawner<ShitGenerator>("ShitGenerator");
    ASSERT_NE(obstacles, nullptr);
    ASSERT_EQ(obstacles->shitPool.size(), 12u);
    int active = 0;
    for (GameObject* o : obstacles->shitPool) {
        EXPECT_TRUE(o->compareTag("TocaPelotas") || o->compareTag("Ostiator")) << o->tag();
        ASSERT_NE(o->getComponent<PowUp>(), nullptr);
        EXPECT_NE(o->getComponent<PowUp>()->preparedEffect(), nullptr);
        ASSERT_NE(o->getComponent<Collider>(), nullptr);
        EXPECT_FALSE(o->getComponent<Collider>()->isTrigger());
        EXPECT_NE(o->getComponent<Rigidbody>(), nullptr);
        active += o->activeSelf() ? 1 : 0;
    }
    // All twelve obstacles are made in advance, but only three are out at the start; the others
    // wait in the pool.
    EXPECT_EQ(active, 3);
    for (GameObject* r : obstacles->cyclistPool) EXPECT_TRUE(r->compareTag("Bike"));
    for (GameObject* f : obstacles->flagPool) {
        ASSERT_NE(f->getComponent<FlagMan>(), nullptr);
        EXPECT_FALSE(f->getComponent<FlagMan>()->flags.empty());
    }
    auto* pickups = race.spawner<PowPool>("PowGenerator");
    ASSERT_NE(pickups, nullptr);
    EXPECT_TRUE(pickups->powPool.empty());  // not switched on for this stage
}

TEST(RaceScenePopulation, SurvivalHasEnergyAndCoinsWithTriggers) {
    ShippedRace race(101);
    auto* pickups = race.spawner<PowPool>("PowGenerator");
    ASSERT_NE(pickups, nullptr);
    ASSERT_EQ(pickups->powPool.size(), 6u);
    ASSERT_EQ(pickups->coinPool.size(), 6u);
    for (GameObject* p : pickups->powPool) EXPECT_TRUE(p->compareTag("Pow"));
    for (GameObject* c : pickups->coinPool) {
        EXPECT_TRUE(c->compareTag("Coin"));
        ASSERT_NE(c->getComponent<Collider>(), nullptr);
        EXPECT_TRUE(c->getComponent<Collider>()->isTrigger());
    }
    int active = 0;
    for (GameObject* p : pickups->powPool) active += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 2);
}

}  // namespace
}  // namespace velorun::test
