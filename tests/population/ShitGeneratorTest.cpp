/*
 * Tests the index rules and the pooled spawner that put riders, flag-men and obstacles ahead of
 * the player on a looping waypoint route and switch them off once he has passed. The plain index
 * arithmetic comes first, then the spawner inside a SpawnerScene, whose straight route lets a
 * position be turned back into a waypoint index. A placement test builds the pools with one frame,
 * starts the race, then calls passes or single placements by hand and reads the pool entries.
 * Spacing hangs on the markers lastSpawnedFlag and lastSpawnedShit, which some tests set directly
 * to allow or forbid a placement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "population/SpawnRules.h"
#include "population/SpawnerScene.h"

namespace velorun::test {
namespace {

// The lateral offset of something placed at waypoint `index` of the straight test route.
float lateralOf(const SpawnerScene& scene, const GameObject& o, int index) {
    // The route runs along +Z, so the x difference alone is the sideways offset. The index must
    // already lie on the route, because operator[] does not check it.
    const glm::vec3 w = scene.waypoints[static_cast<std::size_t>(index)]->transform().position();
    return o.transform().position().x - w.x;
}

// Turns a position back into its waypoint by dividing z by the spacing: z = 350 gives 35. Rounding
// absorbs small float errors, and a sideways offset does not matter because x is ignored.
int waypointOf(const GameObject& o) {
    return static_cast<int>(std::lround(o.transform().position().z / SpawnerScene::kSpacing));
}

// Reads the waypoint index stored on a placed object, whichever of the three components carries
// it. For a fresh placement this is the waypoint after the one it stands on, so tests compare it
// with the placement plus one. An object with none of the components gives -1, which the range
// checks below reject.
int rememberedOf(const GameObject& o) {
    if (auto* pow = o.getComponent<PowUp>()) return pow->current;
    if (auto* man = o.getComponent<FlagMan>()) return man->current;
    if (auto* mover = o.getComponent<MoveWaypoints>()) return mover->current;
    return -1;
}

TEST(SpawnRules, WrapsAnyIndexOntoTheRoute) {
    struct Case {
        int position, length, wrapped;
    };
    // Beyond simple overflow, the cases cover several laps at once (23 on 8 is 23 - 16 = 7, and
    // 130 on 50 is 30), a negative index that wraps to the last waypoint, and an empty route,
    // which must give 0 and not divide by zero.
    const Case cases[] = {{0, 50, 0}, {49, 50, 49},  {50, 50, 0},  {53, 50, 3},
                          {23, 8, 7}, {130, 50, 30}, {-1, 50, 49}, {5, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpawnRules::wrap(c.position, c.length), c.wrapped)
            << c.position << " on " << c.length;
    }
}

TEST(SpawnRules, BehindAndBeyondAreMeasuredAlongTheLoop) {
    // Two behind counts, one behind is still beside the player.
    EXPECT_TRUE(SpawnRules::behind(18, 20, 100));
    // The arguments are the object's index, the player's index and the route length. The object at
    // 19 is one behind 20, which is not enough to count.
    EXPECT_FALSE(SpawnRules::behind(19, 20, 100));
    EXPECT_FALSE(SpawnRules::behind(25, 20, 100));
    // Placed just past the start while the player nears the end of the lap: ahead of him.
    EXPECT_FALSE(SpawnRules::behind(10, 95, 100));
    // Waypoint 98 is five behind 3 once the lap line is crossed (98, 99, 0, 1, 2, 3), although its
    // number is larger.
    EXPECT_TRUE(SpawnRules::behind(98, 3, 100));
    // At or below the floor nothing is despawned, however far behind.
    EXPECT_FALSE(SpawnRules::shouldDespawn(6, 40, 6, 100));
    // The third argument is the floor. Index 6 equals it and is kept, while 7 is above it and far
    // enough behind 40 to go.
    EXPECT_TRUE(SpawnRules::shouldDespawn(7, 40, 6, 100));
    // Spacing across the end of the route.
    EXPECT_TRUE(SpawnRules::beyond(2, 98, 2, 100));
    // The gap must be exceeded, not just met: from 98, waypoint 2 is four further on and passes a
    // gap of 2, while waypoint 0 is exactly two further on and fails.
    EXPECT_FALSE(SpawnRules::beyond(0, 98, 2, 100));
    // A last spot a little ahead of the target is ahead, not a lap behind.
    EXPECT_FALSE(SpawnRules::beyond(40, 45, 1, 100));
}

// The pools are built during the spawner's first frame, so a single step is enough. Entries carry
// numbered names and the rider and obstacle entries start switched off; the references to player,
// generator and race must be in place as well.
TEST(ShitGenerator, BuildsItsPoolsOnceAndSwitchesThemOff) {
    SpawnerScene scene(80, "Endless");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    ASSERT_EQ(s.cyclistPool.size(), 12u);
    ASSERT_EQ(s.flagPool.size(), 8u);
    ASSERT_EQ(s.shitPool.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(s.cyclistPool[i]->name(), "Pooled-" + std::to_string(i));
        EXPECT_EQ(s.shitPool[i]->name(), "Shit-" + std::to_string(i));
        EXPECT_FALSE(s.cyclistPool[i]->activeSelf());
        EXPECT_FALSE(s.shitPool[i]->activeSelf());
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.flagPool[i]->name(), "FlagMan-" + std::to_string(i));
    EXPECT_EQ(s.playerControl, scene.rider);
    EXPECT_EQ(s.generator, scene.generator);
    EXPECT_EQ(s.gameControl, scene.race);
}

// Ten seconds of frames before the start must leave both pools off, even with the player on the
// route. Four seconds after the start both have entries out, which shows that the same frame loop
// drives the passes once the race status allows it.
TEST(ShitGenerator, PassesDoNothingUntilTheRaceRuns) {
    SpawnerScene scene(80, "Survival");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.putPlayerAt(5);
    scene.step(60 * 10);
    EXPECT_EQ(SpawnerScene::activeCount(s.cyclistPool), 0);
    EXPECT_EQ(SpawnerScene::activeCount(s.flagPool), 0);
    scene.startRace();
    scene.step(60 * 4);
    EXPECT_GT(SpawnerScene::activeCount(s.cyclistPool), 0);
    EXPECT_GT(SpawnerScene::activeCount(s.flagPool), 0);
}

// The pools are still built for this type, so the zero count comes from the passes staying idle
// and not from missing entries.
TEST(ShitGenerator, ALevelTypeWithoutSpawnersLeavesThePoolsOff) {
    SpawnerScene scene(80, "Peloton");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.startRace();
    scene.step(60 * 10);
    EXPECT_EQ(s.cyclistPool.size(), 12u);
    EXPECT_EQ(SpawnerScene::activeCount(s.cyclistPool) + SpawnerScene::activeCount(s.flagPool) +
                  SpawnerScene::activeCount(s.shitPool),
              0);
}

// With the player at 10 the rider goes 25 waypoints ahead, to 35, on the centre of the road, and
// heads for 36. No frame runs after the pass, so the rider is still exactly where it was put.
TEST(ShitGenerator, RiderPassPlacesOneAheadOnTheWaypoint) {
    SpawnerScene scene(100, "Endless");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    scene.putPlayerAt(10);
    s.Generate();
    GameObject* placed = s.cyclistPool[0];
    ASSERT_TRUE(placed->activeSelf());
    EXPECT_EQ(SpawnerScene::activeCount(s.cyclistPool), 1);
    EXPECT_EQ(waypointOf(*placed), 35);
    EXPECT_NEAR(lateralOf(scene, *placed, 35), 0.0f, 1e-4f);
    EXPECT_EQ(placed->getComponent<MoveWaypoints>()->current, 36);
    // Riders and flag-men share this marker: a rider placed at 35 also limits where the next
    // flag-man may stand.
    EXPECT_EQ(s.lastSpawnedFlag, 35);
}

// A pooled rider is a copy made after the scene handed out its controller: it must get the
// controller and the player too, or it stands still on the road.
TEST(ShitGenerator, APlacedPoolRiderRidesOn) {
    SpawnerScene scene(100, "Endless");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    scene.putPlayerAt(10);
    s.Generate();
    GameObject* placed = s.cyclistPool[0];
    ASSERT_TRUE(placed->activeSelf());
    auto* mover = placed->getComponent<MoveWaypoints>();
    EXPECT_EQ(mover->gameControl, scene.race);
    EXPECT_EQ(mover->playerRider, scene.rider);
    // The position is taken before two seconds of frames. Riding towards higher waypoints raises
    // z, so a rider that lacks its controller would fail the comparison.
    const float before = placed->transform().position().z;
    scene.step(60 * 2);
    EXPECT_GT(placed->transform().position().z, before + 1.0f);
}

TEST(ShitGenerator, WithEveryRiderOutARiderPassOnlyDespawns) {
    SpawnerScene scene(100, "Endless");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    scene.putPlayerAt(10);
    // Twelve calls on the neighbouring waypoints 30 to 41 take the whole pool, which also shows
    // that SpawnOne itself asks for no gap between riders.
    for (int i = 0; i < 12; ++i) s.SpawnOne(30 + i);
    ASSERT_EQ(SpawnerScene::activeCount(s.cyclistPool), 12);
    std::vector<glm::vec3> before;
    for (GameObject* o : s.cyclistPool) before.push_back(o->transform().position());
    // This pass finds no free entry. It must not move a rider that is already out, and as all
    // twelve are ahead of the player at 10 there is nothing to switch off either.
    s.Generate();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(s.cyclistPool[i]->transform().position(), before[i]);
    }
}

TEST(ShitGenerator, FlagManNeedsTwoWaypointsBeyondTheLastSpawn) {
    SpawnerScene scene(100, "Specs");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    // The target lands within -3..+2 of 40: never two beyond 45.
    s.lastSpawnedFlag = 45;
    // The target is drawn at random, so one refusal would prove little. Twenty tries make it
    // likely that the whole range from 37 to 42 is covered.
    for (int i = 0; i < 20; ++i) s.SpawnOneFlagMan(40);
    EXPECT_EQ(SpawnerScene::activeCount(s.flagPool), 0);
    // Always at least two beyond 30.
    s.lastSpawnedFlag = 30;
    s.SpawnOneFlagMan(40);
    ASSERT_EQ(SpawnerScene::activeCount(s.flagPool), 1);
    GameObject& man = *s.flagPool[0];
    const int at = waypointOf(man);
    EXPECT_GE(at, 37);
    EXPECT_LE(at, 42);
    // The sign is dropped because he may stand on either side of the road, but he must keep at
    // least 1 unit from its centre line.
    const float side = std::abs(lateralOf(scene, man, at));
    EXPECT_GE(side, 1.0f);
    EXPECT_LE(side, 2.3f);
    EXPECT_EQ(man.getComponent<FlagMan>()->current, at + 1);
    EXPECT_EQ(s.lastSpawnedFlag, at);
    // He faces the riders coming up the road (towards -Z), holding one flag.
    EXPECT_LT(man.transform().forward().z, -0.9f);
    ASSERT_NE(man.getComponent<FlagMan>()->currentFlag, nullptr);
    EXPECT_TRUE(man.getComponent<FlagMan>()->currentFlag->activeInHierarchy());
}

TEST(ShitGenerator, FlagManAtTheFirstWaypointKeepsItsRotation) {
    SpawnerScene scene(100, "Specs");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    // The first waypoint is turned by 30 degrees so that a kept rotation can be told apart from
    // the usual turn back towards the riders.
    scene.waypoints[0]->transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    s.lastSpawnedFlag = 90;
    // 100 + (-3..2) lands on 97..102: retry until one wraps onto waypoint 0.
    GameObject* atZero = nullptr;
    // Each try empties the pool and puts the marker back to 90, since a successful placement moves
    // it and would block the next one. A stored index of 1 identifies the man standing on waypoint
    // 0. The limit of 200 tries turns an endless search into a failed assertion.
    for (int tries = 0; tries < 200 && !atZero; ++tries) {
        for (int i = 0; i < 8; ++i) s.DespawnOneFlagMan(i);
        s.lastSpawnedFlag = 90;
        s.SpawnOneFlagMan(100);
        for (GameObject* man : s.flagPool) {
            if (man->activeSelf() && man->getComponent<FlagMan>()->current == 1) atZero = man;
        }
    }
    ASSERT_NE(atZero, nullptr);
    const glm::vec3 f = atZero->transform().forward();
    // A yaw of 30 degrees points forward along (sin 30, 0, cos 30), about (0.5, 0, 0.866), so a
    // man who had been turned round would show a negative z here.
    EXPECT_NEAR(f.x, std::sin(glm::radians(30.0f)), 1e-3f);
    EXPECT_NEAR(f.z, std::cos(glm::radians(30.0f)), 1e-3f);
}

TEST(ShitGenerator, ObstaclePassKeepsThreeWaypointsApartAndDropsFromAbove) {
    SpawnerScene scene(100, "Yinkana");
    ShitGenerator& s = scene.obstacleSpawner();
    // The player must be in position before the first frame, because the three opening obstacles
    // are placed during that frame, relative to him.
    scene.putPlayerAt(10);
    scene.step();
    scene.startRace();
    const int opening = SpawnerScene::activeCount(s.shitPool);
    EXPECT_EQ(opening, 3);
    // After the opening the marker stands at 31, one past the last obstacle at waypoint 30. A
    // later placement stores its own waypoint instead, as the 34 at the end of this test shows.
    EXPECT_EQ(s.lastSpawnedShit, 31);
    s.SpawnOneShit(33);  // only two beyond 31
    EXPECT_EQ(SpawnerScene::activeCount(s.shitPool), 3);
    s.SpawnOneShit(34);
    ASSERT_EQ(SpawnerScene::activeCount(s.shitPool), 4);
    // The opening obstacles hold entries 0 to 2, so the first free entry is number 3.
    GameObject& o = *s.shitPool[3];
    EXPECT_EQ(waypointOf(o), 34);
    // Later obstacles start one unit above the road, whereas the opening ones lie at height 0.
    EXPECT_NEAR(o.transform().position().y, 1.0f, 1e-4f);
    const float side = lateralOf(scene, o, 34);
    EXPECT_GE(side, -1.7f);
    EXPECT_LE(side, 1.71f);
    EXPECT_EQ(o.getComponent<PowUp>()->current, 35);
    EXPECT_EQ(s.lastSpawnedShit, 34);
}

TEST(ShitGenerator, OpeningObstaclesGoTenFifteenAndTwentyAhead) {
    SpawnerScene scene(100, "Yinkana");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.putPlayerAt(10);
    scene.step();
    const int expected[] = {20, 25, 30};
    for (int k = 0; k < 3; ++k) {
        GameObject& o = *s.shitPool[static_cast<std::size_t>(k)];
        ASSERT_TRUE(o.activeSelf());
        EXPECT_EQ(waypointOf(o), expected[k]);
        EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-4f);
        EXPECT_EQ(rememberedOf(o), expected[k] + 1);
    }
    EXPECT_EQ(s.last, 0);  // the opening three leave the side balance alone
}

TEST(ShitGenerator, EveryPlacementStaysOnAShortRoute) {
    // Opening obstacles 10, 15 and 20 ahead and later ones 23 ahead, on routes shorter than
    // that and from near their end: each lands on the route, modulo its length.
    struct Case {
        int length, player;
        int opening[3];
    };
    // Worked cases: from 3 on a route of 8, the targets 13, 18 and 23 wrap to 5, 2 and 7. From 11
    // on 12, the targets 21, 26 and 31 wrap to 9, 2 and 7. From 55 on 60, they wrap to 5, 10 and
    // 15.
    const Case cases[] = {{8, 3, {5, 2, 7}}, {12, 11, {9, 2, 7}}, {60, 55, {5, 10, 15}}};
    for (const Case& c : cases) {
        SpawnerScene scene(c.length, "Yinkana");
        ShitGenerator& s = scene.obstacleSpawner();
        scene.putPlayerAt(c.player);
        scene.step();
        for (int k = 0; k < 3; ++k) {
            GameObject& o = *s.shitPool[static_cast<std::size_t>(k)];
            EXPECT_EQ(waypointOf(o), c.opening[k]) << c.length << "/" << c.player << " #" << k;
            // The stored next waypoint has to wrap too: an obstacle on waypoint 7 of 8 remembers
            // 0, not 8.
            EXPECT_EQ(rememberedOf(o), (c.opening[k] + 1) % c.length);
        }
        scene.startRace();
        // Three laps with all three passes called at every waypoint, whatever the level type, so
        // that placements meet the lap line again and again. A stored index equal to the length
        // would already point past the end of the route.
        for (int p = 0; p < 3 * c.length; ++p) {
            scene.putPlayerAt(p % c.length);
            s.GenerateYinkana();
            s.Generate();
            s.GenerateFlagMan();
            for (const auto* pool : {&s.shitPool, &s.cyclistPool, &s.flagPool}) {
                for (GameObject* o : *pool) {
                    if (!o->activeSelf()) continue;
                    const int r = rememberedOf(*o);
                    ASSERT_GE(r, 0) << o->name();
                    ASSERT_LT(r, c.length) << o->name();
                }
            }
        }
    }
}

// Watches the running side balance in `last`, which stays within -2 to 2. At -2 the next obstacle
// may not go to the negative side, and at 2 it may not go to the positive side.
TEST(ShitGenerator, KeepsObstaclesFromPilingUpOnOneSide) {
    SpawnerScene scene(4000, "Yinkana", 11);
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    int balance = 0;
    for (int k = 0; k < 300; ++k) {
        // Steps of four satisfy the three-waypoint spacing, and the last target, 100 + 4 * 299 =
        // 1296, stays far below 4000, so no index wraps and `at` can be used directly for the
        // lookup.
        const int at = 100 + 4 * k;
        // Emptying the pool first keeps an entry free and leaves the new obstacle as the one
        // active entry that the search below can find.
        for (int i = 0; i < 12; ++i) s.DespawnOneShit(i);
        s.SpawnOneShit(at);
        GameObject* placed = nullptr;
        for (GameObject* o : s.shitPool) {
            if (o->activeSelf()) placed = o;
        }
        ASSERT_NE(placed, nullptr);
        const float side = lateralOf(scene, *placed, at);
        // The side actually used moves the balance unless a draw was sent across.
        const int before = balance;
        // The old balance is kept in `before` because the rule binds the draw made from that
        // balance, not the value left after it.
        balance = s.last;
        ASSERT_GE(s.last, -2);
        ASSERT_LE(s.last, 2);
        if (before == -2) {
            EXPECT_GE(side, 0.0f - 1e-6f);
        }
        if (before == 2) {
            EXPECT_LE(side, 0.0f + 1e-6f);
        }
    }
}

TEST(ShitGenerator, DespawnsWhatThePlayerLeftBehindButNotNearTheStart) {
    SpawnerScene scene(100, "Yinkana");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    for (int i = 0; i < 12; ++i) s.DespawnOneShit(i);
    // With the marker at 90, waypoint 5 counts as 15 further on across the lap line and is
    // accepted. The marker then moves up with 20 and 40, and the three obstacles take entries 0, 1
    // and 2 of the emptied pool.
    s.lastSpawnedShit = 90;
    s.SpawnOneShit(5);   // remembered 6: at the floor
    s.SpawnOneShit(20);  // remembered 21
    s.SpawnOneShit(40);  // remembered 41
    ASSERT_EQ(SpawnerScene::activeCount(s.shitPool), 3);
    scene.putPlayerAt(22);  // 21 is only one behind
    s.GenerateYinkana();
    EXPECT_TRUE(s.shitPool[1]->activeSelf());
    // Now the stored 21 is two behind and its entry goes. The first entry is much further behind
    // but stays, because its stored 6 does not exceed the floor, and the third is still ahead.
    scene.putPlayerAt(23);
    s.GenerateYinkana();
    EXPECT_TRUE(s.shitPool[0]->activeSelf());
    EXPECT_FALSE(s.shitPool[1]->activeSelf());
    EXPECT_TRUE(s.shitPool[2]->activeSelf());
}

TEST(ShitGenerator, SomethingPlacedPastTheStartLineIsAheadNotBehind) {
    SpawnerScene scene(100, "Endless");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    scene.startRace();
    scene.putPlayerAt(90);
    // A plain comparison of 16 with 90 would call this rider far behind. Measured along the loop
    // he is 26 ahead, so the pass below must leave him on.
    s.SpawnOne(90 + 25);  // waypoint 15, remembered 16
    GameObject& rider = *s.cyclistPool[0];
    rider.getComponent<MoveWaypoints>()->setEnabled(false);  // keep it where it was put
    ASSERT_TRUE(rider.activeSelf());
    EXPECT_EQ(waypointOf(rider), 15);
    s.Generate();
    EXPECT_TRUE(rider.activeSelf());
}

TEST(ShitGenerator, ThePoolsNeverGrowAndAreReused) {
    SpawnerScene scene(120, "Survival");
    ShitGenerator& s = scene.obstacleSpawner();
    scene.step();
    // Counted after the first frame, when the pools already exist, so a later rise would mean that
    // a pass creates objects.
    const std::size_t objects = scene.objectCount();
    scene.startRace();
    // Flag-men stand still, so each placement shows as a new spot of an entry.
    std::set<std::pair<const GameObject*, int>> placements;
    std::set<const GameObject*> entries;
    // Each turn moves the player one waypoint on and then runs one second of frames, which makes
    // three laps of 120 waypoints. The pool is read before the frames run, so it shows what the
    // previous seconds left out on the road.
    for (int second = 0; second < 3 * 120; ++second) {
        scene.putPlayerAt(second % 120);
        for (GameObject* o : s.flagPool) {
            if (!o->activeSelf()) continue;
            placements.insert({o, o->getComponent<FlagMan>()->current});
            entries.insert(o);
        }
        scene.step(60);
    }
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(s.cyclistPool.size(), 12u);
    EXPECT_EQ(s.flagPool.size(), 8u);
    EXPECT_LE(entries.size(), 8u);
    // The set holds distinct pairs of entry and spot. More than three spots per entry on average
    // can come about only if entries are switched off and placed again.
    EXPECT_GT(placements.size(), 3 * entries.size());
}

}  // namespace
}  // namespace velorun::test
