/*
 * Checks how the pickup spawner fills its pools, where and when it puts pickups on the route, and
 * what happens when a rider enters one. SpawnerScene supplies the race, the player and the route,
 * and its first step fills the pools and places the opening power-ups. After that, tests call the
 * spawn, despawn and trigger methods directly, so one rule can be checked without waiting for the
 * spawner's own timing. The speed, scene and lastSpawned fields decide whether a spawn call does
 * anything, so they are set just before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Prefs.h"
#include "population/SpawnerScene.h"

namespace velorun::test {
namespace {

// Works because the waypoints lie kSpacing apart along z. Rounding to the nearest absorbs float
// error, and a sideways shift in x does not matter.
int waypointOf(const GameObject& o) {
    return static_cast<int>(std::lround(o.transform().position().z / SpawnerScene::kSpacing));
}

TEST(PowPool, TwoOpeningPowerUpsEvenWithThePlayerStill) {
    SpawnerScene scene(100, "Energy");
    scene.putPlayerAt(12);
    scene.rider->speed = 0.0f;
    PowPool& pool = scene.pickupSpawner();
    scene.step();
    ASSERT_EQ(pool.powPool.size(), 6u);
    ASSERT_EQ(pool.coinPool.size(), 6u);
    EXPECT_EQ(pool.powPool[0]->name(), "Pow-0");
    EXPECT_EQ(pool.coinPool[5]->name(), "Coin-5");
    EXPECT_EQ(SpawnerScene::activeCount(pool.powPool), 2);
    // The openings lie 10 and 20 waypoints ahead of the player at 12. Each PowUp remembers the
    // waypoint after its own, hence 23 and 33, and lastSpawned keeps the first spot, not the
    // second.
    EXPECT_EQ(waypointOf(*pool.powPool[0]), 22);
    EXPECT_EQ(waypointOf(*pool.powPool[1]), 32);
    EXPECT_EQ(pool.powPool[0]->getComponent<PowUp>()->current, 23);
    EXPECT_EQ(pool.powPool[1]->getComponent<PowUp>()->current, 33);
    EXPECT_EQ(pool.lastSpawned, 22);
    for (int k = 0; k < 2; ++k) {
        EXPECT_LE(std::abs(pool.powPool[static_cast<std::size_t>(k)]->transform().position().x),
                  2.4f + 1e-5f);
    }
}

TEST(PowPool, OpeningPowerUpsWrapOntoAShortRoute) {
    SpawnerScene scene(9, "Energy");
    scene.putPlayerAt(7);
    PowPool& pool = scene.pickupSpawner();
    scene.step();
    EXPECT_EQ(waypointOf(*pool.powPool[0]), 8);  // 17 on a route of 9
    EXPECT_EQ(waypointOf(*pool.powPool[1]), 0);  // 27, wrapped three times over
    // The remembered next waypoint wraps as well: 8 + 1 is 9, which on a route of 9 is waypoint 0.
    EXPECT_EQ(pool.powPool[0]->getComponent<PowUp>()->current, 0);
    EXPECT_EQ(pool.powPool[1]->getComponent<PowUp>()->current, 1);
    EXPECT_EQ(pool.lastSpawned, 8);
}

TEST(PowPool, NewPickupsOnlyForARiderFasterThanSeven) {
    struct Case {
        float speed;
        int scene;
        bool pow, coin;
    };
    // The limit is strict, so exactly 7 is too slow in scene 1. In scene 2 power-ups come at any
    // of these speeds, while coins still need the speed.
    const Case cases[] = {{7.0f, 1, false, false},
                          {7.01f, 1, true, true},
                          {7.0f, 2, true, false},
                          {0.0f, 2, true, false}};
    for (const Case& c : cases) {
        SpawnerScene scene(200, "Survival");
        scene.putPlayerAt(10);
        PowPool& pool = scene.pickupSpawner();
        scene.step();
        scene.race->session().currentScene = c.scene;
        scene.rider->speed = c.speed;
        scene.startRace();
        // Moves the last spot far from the targets near 100 and 150, so the repeat check cannot
        // skip the pass and hide the speed rule.
        pool.lastSpawned = 0;
        pool.SpawnOnePow(100);
        pool.SpawnOneCoin(150);
        // The two openings are already out, so 3 means a new power-up was placed. No coins are out
        // at the start, so there the count begins at 0.
        EXPECT_EQ(SpawnerScene::activeCount(pool.powPool), c.pow ? 3 : 2)
            << c.speed << " in scene " << c.scene;
        EXPECT_EQ(SpawnerScene::activeCount(pool.coinPool), c.coin ? 1 : 0)
            << c.speed << " in scene " << c.scene;
    }
}

TEST(PowPool, ATargetOnTheLastSpotSkipsThePass) {
    SpawnerScene scene(200, "Energy");
    PowPool& pool = scene.pickupSpawner();
    scene.step();
    scene.rider->speed = 9.0f;
    scene.startRace();
    // Targets fall on 97..102; only those equal to lastSpawned are skipped.
    int placed = 0, skipped = 0;
    for (int k = 0; k < 60; ++k) {
        // Emptying the whole pool puts the next pickup into slot 0 and makes the active count
        // either 1 or 0.
        for (int i = 0; i < 6; ++i) pool.DespawnOnePow(i);
        pool.lastSpawned = 100;
        pool.SpawnOnePow(100);
        const bool any = SpawnerScene::activeCount(pool.powPool) == 1;
        if (any) {
            ++placed;
            EXPECT_NE(waypointOf(*pool.powPool[0]), 100);
            EXPECT_EQ(pool.lastSpawned, waypointOf(*pool.powPool[0]));
        } else {
            ++skipped;
            EXPECT_EQ(pool.lastSpawned, 100);
        }
    }
    // The target is random, so sixty rounds are run to see both outcomes.
    EXPECT_GT(placed, 0);
    EXPECT_GT(skipped, 0);
}

TEST(PowPool, CoinsOnlyInSurvival) {
    for (const char* type : {"Energy", "Specs", "Survival"}) {
        SpawnerScene scene(200, type);
        PowPool& pool = scene.pickupSpawner();
        scene.step();
        scene.rider->speed = 9.0f;
        scene.startRace();
        for (int second = 0; second < 30; ++second) {
            // Moves the player on by one waypoint per round, from 10 to 39, so the spawner works
            // with a rider who advances.
            scene.putPlayerAt(10 + second);
            scene.step(60);
        }
        const bool survival = std::string(type) == "Survival";
        EXPECT_EQ(SpawnerScene::activeCount(pool.coinPool) > 0, survival) << type;
        EXPECT_GT(SpawnerScene::activeCount(pool.powPool), 0) << type;
    }
}

TEST(PowPool, LeftBehindPickupsGoButNotAtTheStart) {
    SpawnerScene scene(200, "Energy");
    scene.putPlayerAt(0);
    PowPool& pool = scene.pickupSpawner();
    scene.step();
    scene.startRace();
    scene.rider->speed = 0.0f;
    // The openings sit at 10 and 20; a third is put at waypoint 4 (remembered 5).
    pool.powPool[2]->setActive(true);
    // The openings are passed and go, but this one lies so near the start of the route that it has
    // to stay, even with the player at 40.
    pool.powPool[2]->getComponent<PowUp>()->current = 5;
    scene.putPlayerAt(40);
    pool.GeneratePow();
    EXPECT_FALSE(pool.powPool[0]->activeSelf());
    EXPECT_FALSE(pool.powPool[1]->activeSelf());
    EXPECT_TRUE(pool.powPool[2]->activeSelf());
}

// Pickups handed to the rider.
class Pickups : public ::testing::Test {
  protected:
    Pickups() : scene(100, "Survival") {
        scene.putPlayerAt(0);
        pool = &scene.pickupSpawner();
        scene.step();
        // Set after the step, so the tests begin with exactly 50.
        scene.rider->water = 50.0f;
    }
    SpawnerScene scene;
    PowPool* pool = nullptr;
};

TEST_F(Pickups, APowerUpEnteredTwiceCountsOnce) {
    GameObject& p = *pool->powPool[0];
    PowUp& pickup = *p.getComponent<PowUp>();
    pickup.onTriggerEnter(*scene.playerCollider);
    const float after = scene.rider->water;
    // A power-up gives between 16 and 20 water. The second entry must change nothing, as a pickup
    // already taken is switched off.
    EXPECT_GE(after, 66.0f);
    EXPECT_LE(after, 70.0f);
    EXPECT_FALSE(p.activeSelf());
    pickup.onTriggerEnter(*scene.playerCollider);
    EXPECT_EQ(scene.rider->water, after);
}

TEST_F(Pickups, ACoinEnteredTwiceCountsOnce) {
    GameObject& c = *pool->coinPool[0];
    c.setActive(true);
    scene.engine.prefs().setInt("Gold", 100);
    PowUp& pickup = *c.getComponent<PowUp>();
    pickup.onTriggerEnter(*scene.playerCollider);
    pickup.onTriggerEnter(*scene.playerCollider);
    // One coin adds 5 to the stored gold and 10 to collectedCoins. Counting it twice would give
    // 110 and 20.
    EXPECT_EQ(scene.engine.prefs().getInt("Gold"), 105);
    EXPECT_EQ(scene.rider->collectedCoins, 10);
    EXPECT_FALSE(c.activeSelf());
}

TEST_F(Pickups, APickupPutOutAgainCountsAgain) {
    GameObject& p = *pool->powPool[0];
    p.getComponent<PowUp>()->onTriggerEnter(*scene.playerCollider);
    scene.rider->water = 10.0f;
    // Switching the pickup on again is what makes it count afresh, and this is how pooled objects
    // are reused. From 10 water, the smallest gain of 16 gives 26.
    p.setActive(true);
    p.getComponent<PowUp>()->onTriggerEnter(*scene.playerCollider);
    EXPECT_GE(scene.rider->water, 26.0f);
}

TEST_F(Pickups, RidingThroughIsNoticedByThePhysics) {
    GameObject& p = *pool->powPool[0];
    scene.rider->transform().setPosition(p.transform().position() + glm::vec3(0, 0, -5));
    scene.startRace();
    // Starts 5 units short and moves 0.2 per step, so the pickup is met after about 25 of the 60
    // steps. The small stride keeps the rider from jumping over it between two physics checks.
    for (int k = 0; k < 60 && p.activeSelf(); ++k) {
        scene.rider->transform().translate({0.0f, 0.0f, 0.2f});
        scene.step();
    }
    EXPECT_FALSE(p.activeSelf());
    EXPECT_GT(scene.rider->water, 50.0f);
}

TEST_F(Pickups, OthersThanThePlayerAreIgnored) {
    GameObject& other = scene.engine.world().createObject("Rival");
    other.setTag("Bike");
    auto& collider = other.addComponent<SphereCollider>(0.5f);
    GameObject& p = *pool->powPool[0];
    p.getComponent<PowUp>()->onTriggerEnter(collider);
    EXPECT_TRUE(p.activeSelf());
    EXPECT_EQ(scene.rider->water, 50.0f);
}

TEST_F(Pickups, TheEffectShowsOnTheRiderWithoutMakingAnything) {
    GameObject& p = *pool->powPool[0];
    GameObject* fx = p.getComponent<PowUp>()->preparedEffect();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().parent(), &scene.rider->transform());
    EXPECT_FALSE(fx->activeSelf());
    // Counted before the pickup is taken: the effect was made in advance as a child of the rider
    // and is only switched on, so the number of objects must not grow.
    const std::size_t objects = scene.objectCount();
    p.getComponent<PowUp>()->onTriggerEnter(*scene.playerCollider);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(fx->transform().position().y, scene.rider->transform().position().y + 1.0f, 1e-4f);
    EXPECT_EQ(scene.objectCount(), objects);
    scene.step(60);  // it switches itself off
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(Pickups, AnObstacleShowsTheEffectButStaysAndGivesNothing) {
    GameObject& o = scene.engine.world().instantiate(*scene.obstacles[1]);
    PowUp& obstacle = *o.getComponent<PowUp>();
    // This copy does not come from a spawner's pool, so its effect has to be prepared here.
    obstacle.prepareEffect(scene.rider->gameObject());
    const int gold = scene.engine.prefs().getInt("Gold");
    obstacle.onTriggerEnter(*scene.playerCollider);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(obstacle.preparedEffect()->activeSelf());
    EXPECT_EQ(scene.rider->water, 50.0f);
    EXPECT_EQ(scene.rider->collectedCoins, 0);
    EXPECT_EQ(scene.engine.prefs().getInt("Gold"), gold);
}

TEST(PowUp, SpinsUnlessItIsAHeavyObstacle) {
    for (const char* tag : {"Pow", "TocaPelotas", "Ostiator"}) {
        Engine engine;
        GameObject& o = engine.world().createObject("Thing");
        o.setTag(tag);
        o.addComponent<PowUp>();
        for (int k = 0; k < 50; ++k) engine.step(0.02f);  // one second
        const glm::vec3 f = o.transform().forward();
        // Zero means facing +Z. The turn is 60 degrees in one second, compared without its sign so
        // that either direction passes.
        const float yaw = glm::degrees(std::atan2(f.x, f.z));
        if (std::string(tag) == "Ostiator") {
            EXPECT_NEAR(yaw, 0.0f, 1e-3f) << tag;
        } else {
            EXPECT_NEAR(std::abs(yaw), 60.0f, 0.5f) << tag;
        }
    }
}

}  // namespace
}  // namespace velorun::test
