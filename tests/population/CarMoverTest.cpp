/*
 * Runs template cars over a straight test route and checks their set-up, driving, look-ahead, and
 * what happens when the player reaches or hits them. CarScene builds the route, controller and
 * templates, and addCar() places a car as the level generator would. A car draws its speed and
 * lane in its first step, so tests step once before they override or read those values. Driving
 * starts with the race status, while the look-ahead and player contact can be tested without a
 * running race.
 */
#include "population/CarMover.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "rider/RiderScene.h"
#include "scenes/RaceTemplates.h"

namespace velorun {
namespace {

using test::RiderScene;

// A straight route along +Z with the race controller and the generator, the race templates,
// and cars copied from the template as the level generator places them. The rider is the
// bare one: no collider, so only what a test adds meets the cars.
struct CarScene {
    // The level is set before any car exists, so cars find it at their set-up. The default of 7
    // gives the ordinary speed and lane bands, and 18 is the level the tests below call stage
    // seventeen.
    explicit CarScene(int waypoints = 60, int level = 7) : scene(waypoints, 5) {
        scene.generator->currentLevel = level;
        PhysicsWorld::of(scene.engine.world());
        templates = RaceTemplates::build(scene.engine.world(), scene.engine.resources());
    }

    // Car placed on waypoint `at`, heading for the next one.
    CarMover& addCar(int at) {
        // `at` must not be the last waypoint: the car's target is at + 1, with no wrap to the
        // start.
        const Transform& w =
            scene.generator->waypointArray[static_cast<std::size_t>(at)]->transform();
        GameObject& car =
            scene.engine.world().instantiate(*templates.car, w.position(), w.rotation());
        auto& mover = *car.getComponent<CarMover>();
        mover.gameControl = scene.controller;  // as the level generator hands it
        mover.current = at + 1;
        return mover;
    }

    // Puts a car on a lane and keeps it there.
    static void holdLane(CarMover& car, float lane) {
        // Current and next lane are set alike, as they are after set-up, so the car has no other
        // lane to move to. Setting x directly works because the route runs straight along Z. Call
        // this after the car's first step, which would draw a new lane over it.
        car.offset = car.nextOffset = lane;
        const glm::vec3 p = car.transform().position();
        car.transform().setPosition({lane, p.y, p.z});
    }

    // An untagged solid box without a Rigidbody, for getting in the way of a car's rays.
    GameObject& wall(const glm::vec3& at, const glm::vec3& size) {
        GameObject& w = scene.engine.world().createObject("Wall");
        w.transform().setPosition(at);
        w.addComponent<BoxCollider>(size);
        return w;
    }

    // A stand-in for the player's collider, moved by hand.
    GameObject& playerBody(const glm::vec3& at, const char* tag = "Player") {
        GameObject& p = scene.engine.world().createObject("PlayerBody");
        p.setTag(tag);
        p.transform().setPosition(at);
        p.addComponent<CapsuleCollider>(0.35f, 1.7f).setCenter({0.0f, 0.85f, 0.0f});
        // Kinematic, so contacts don't push it and it stays where the test puts it.
        p.addComponent<Rigidbody>().setKinematic(true);
        return p;
    }

    RiderScene scene;
    RaceTemplates templates;
};

float z(const CarMover& car) {
    return car.transform().position().z;
}

// The two colliders have separate jobs: the root's trigger notices the player, and the body's
// solid box, tagged "Car", is what can be hit. bodyCollider() must find the second one from the
// root.
TEST(CarTemplate, TriggerOnTheRootSolidTaggedBodyTwoLevelsDown) {
    CarScene s;
    CarMover& car = s.addCar(10);
    GameObject& root = car.gameObject();
    ASSERT_NE(root.getComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(root.getComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(root.compareTag("Car"));
    GameObject& body = root.transform().child(0).child(0).gameObject();
    EXPECT_TRUE(body.compareTag("Car"));
    ASSERT_EQ(car.bodyCollider(), body.getComponent<BoxCollider>());
    EXPECT_FALSE(car.bodyCollider()->isTrigger());
    // The copy's axles and look-ahead points are its own, not the template's.
    for (Transform* t : {car.frontAxis, car.backAxis, car.leftPos, car.rightPos}) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->gameObject().activeInHierarchy());
        // The parent check is what catches a pointer still aimed at the template, since that one
        // would not be null either.
        EXPECT_EQ(t->parent(), &root.transform());
    }
}

TEST(CarMover, SetUpDrawsSpeedAndLaneWithinTheirBands) {
    CarScene s;
    std::vector<CarMover*> cars;
    // Waypoints 1, 5, 9 and so on up to 45, which fits the default route of 60.
    for (int i = 0; i < 12; ++i) cars.push_back(&s.addCar(4 * i + 1));
    s.scene.step();
    for (const CarMover* c : cars) {
        EXPECT_GE(c->speed, CarMover::kLowSpeed);
        EXPECT_LE(c->speed, CarMover::kSetUpSpeedTop);
        // Current and next values start equal, so a new car doesn't begin by changing speed or
        // lane.
        EXPECT_FLOAT_EQ(c->nextSpeed, c->speed);
        EXPECT_GE(c->offset, CarMover::kLaneLeft);
        EXPECT_LE(c->offset, CarMover::kLaneRight);
        EXPECT_FLOAT_EQ(c->nextOffset, c->offset);
        EXPECT_EQ(c->thisTransform, &c->transform());
        EXPECT_EQ(c->waypointArray, &s.scene.generator->waypointArray);
        EXPECT_EQ(c->gameControl, s.scene.controller);
    }
}

TEST(CarMover, StandsStillWithStillWheelsUntilTheRaceRuns) {
    CarScene s;
    CarMover& car = s.addCar(10);
    s.scene.seconds(2.0f);
    const glm::vec3 at = car.transform().position();
    const glm::quat wheel = car.frontAxis->localRotation();
    s.scene.seconds(1.0f);
    EXPECT_EQ(car.transform().position(), at);
    EXPECT_EQ(car.frontAxis->localRotation(), wheel);
    s.scene.controller->setRaceStatus(RaceStatus::Race);
    s.scene.seconds(1.0f);
    // At a little over 8 units/s, one second leaves room for a start that is not quite immediate.
    EXPECT_GT(z(car), at.z + 7.0f);
    EXPECT_NE(car.frontAxis->localRotation(), wheel);
}

TEST(CarMover, DrivesTheRouteWithinItsLaneBandAndWraps) {
    CarScene s(12);
    CarMover& car = s.addCar(2);
    s.scene.race();
    bool wrapped = false;
    float lastZ = z(car);
    // Twelve seconds of frames are allowed for a drive of about 72 / 8.4 = 8.6 s, so a car that
    // never wraps ends the loop and fails below instead of hanging.
    for (int frame = 0; frame < 60 * 12 && !wrapped; ++frame) {
        s.scene.step();
        // Wider than the lane band's 1.4, which leaves some play for steering.
        EXPECT_LE(std::abs(car.transform().position().x), 1.8f);
        wrapped = car.current == 0;
        if (!wrapped) {
            EXPECT_GT(z(car), lastZ);  // on along the road
            lastZ = z(car);
        }
    }
    // 9 gaps of 8 units at about 8.4 units/s.
    EXPECT_TRUE(wrapped);
    // The target turns to waypoint 0 as the car gets to the last one, index 11, which lies at 11 *
    // 8 = 88.
    EXPECT_NEAR(z(car), 11 * RiderScene::kSpacing, 3.0f);
}

TEST(CarMover, RecalculateKeepsTheBandsAndWidensThemOnStageSeventeen) {
    struct Case {
        int level;
        float lowSpeed, highSpeed, laneLeft, laneRight;
    };
    // In the second case both speed limits are 4, so the draw has a single possible result, while
    // the lanes reach 0.2 further out on either side.
    for (const Case c : {Case{7, 8.3f, 8.5f, -1.4f, 1.41f}, Case{18, 4.0f, 4.0f, -1.6f, 1.61f}}) {
        SCOPED_TRACE(c.level);
        CarScene s(60, c.level);
        CarMover& car = s.addCar(10);
        s.scene.step();
        float widest = 0.0f;
        for (int i = 0; i < 400; ++i) {
            car.Recalculate();
            EXPECT_GE(car.nextSpeed, c.lowSpeed);
            EXPECT_LE(car.nextSpeed, c.highSpeed);
            EXPECT_GE(car.nextOffset, c.laneLeft);
            EXPECT_LE(car.nextOffset, c.laneRight);
            widest = std::max(widest, std::abs(car.nextOffset));
        }
        // Bounds alone would also pass if each draw gave 0. With 400 draws one should land within
        // 0.1 of an edge: on level 7 that means beyond 1.3.
        EXPECT_GT(widest, std::abs(c.laneLeft) - 0.1f);  // the band is used to its edge
    }
}

TEST(CarMover, OnStageSeventeenDrivesAtFourWithWheelsSpinningForFive) {
    CarScene s(60, 18);
    CarMover& car = s.addCar(10);
    s.scene.race();
    // Set-up ignores the stage, so the car starts in the ordinary band and drops to 4 later.
    EXPECT_GT(car.nextSpeed, 8.0f);  // set-up speed until the first recalculation
    s.scene.seconds(1.1f);
    EXPECT_FLOAT_EQ(car.nextSpeed, 4.0f);
    EXPECT_FLOAT_EQ(car.speed, 5.0f);
    EXPECT_FLOAT_EQ(car.rotationSpeed, 2.0f);
    const float before = z(car);
    s.scene.seconds(1.0f);
    // The distance is 4 and not 5, so here the road speed follows nextSpeed while `speed` holds
    // the value for the wheels.
    EXPECT_NEAR(z(car) - before, 4.0f, 0.1f);
}

TEST(CarMover, KeepsJustBelowTheCarInFrontAndIgnoresOtherThings) {
    CarScene s;
    CarMover& ahead = s.addCar(14);
    CarMover& behind = s.addCar(10);
    s.scene.step();
    CarScene::holdLane(ahead, 0.0f);
    CarScene::holdLane(behind, 0.0f);
    // A fixed value makes the follower's expected speed exact. The step after it comes before the
    // rays are cast, so that they meet the cars where they were just put.
    ahead.nextSpeed = 8.4f;
    s.scene.step();

    behind.Detect();
    EXPECT_TRUE(behind.front);
    EXPECT_FLOAT_EQ(behind.nextSpeed, 8.4f - CarMover::kFollowGap);
    behind.Recalculate();  // the copied speed stands while it sees the car
    EXPECT_FLOAT_EQ(behind.nextSpeed, 8.4f - CarMover::kFollowGap);
    ahead.Detect();  // open road ahead
    EXPECT_FALSE(ahead.front);

    // Something else in the left ray's way hides the car from the right ray too.
    const glm::vec3 left = behind.leftPos->position();
    // The box sits 5 units ahead, well before the other car four waypoints away, and is narrow
    // enough to block the left ray alone.
    s.wall(left + glm::vec3(0.0f, 0.0f, 5.0f), {0.3f, 0.3f, 0.3f});
    s.scene.step();
    behind.Detect();
    EXPECT_FALSE(behind.front);
    behind.Recalculate();
    EXPECT_GE(behind.nextSpeed, CarMover::kLowSpeed);  // back in its band
}

TEST(CarMover, AColumnSpreadsFromTheFront) {
    CarScene s(80);
    std::vector<CarMover*> column;
    // Listed from the front backwards, so column[0] leads and each later car has the previous one
    // ahead of it.
    for (int at : {30, 26, 22}) column.push_back(&s.addCar(at));
    s.scene.step();
    for (CarMover* c : column) CarScene::holdLane(*c, 0.0f);
    const float firstGap = z(*column[0]) - z(*column[1]);
    const float secondGap = z(*column[1]) - z(*column[2]);
    s.scene.race();
    s.scene.seconds(1.05f);  // the first look-ahead
    EXPECT_FALSE(column[0]->front);
    EXPECT_TRUE(column[1]->front);
    EXPECT_TRUE(column[2]->front);
    s.scene.seconds(9.0f);
    // A follower drives slightly slower than the car it sees, so the gap grows with time. One unit
    // in some ten seconds needs a difference of just 0.1 units/s.
    EXPECT_GT(z(*column[0]) - z(*column[1]), firstGap + 1.0f);
    EXPECT_GT(z(*column[1]) - z(*column[2]), secondGap + 1.0f);
}

TEST(CarMover, CountedOnceWhenThePlayerReachesItThenRollsToAStop) {
    CarScene s;
    CarMover& first = s.addCar(10);
    CarMover& second = s.addCar(14);
    s.scene.step();
    s.scene.controller->session().cars = 2;
    const float firstSpeed = first.nextSpeed;

    // Rivals and everything else pass through the volume uncounted.
    GameObject& rival = s.playerBody({0.0f, 0.0f, z(first) - 6.0f}, "Bike");
    GameObject& player = s.playerBody({0.0f, 0.0f, z(first) - 6.0f});
    // Both bodies go from 6 units behind the car to 0.2 behind its centre: -6 + 0.2 * 29. They are
    // still within the volume at the end, so a count repeated per frame would show up as fewer
    // than 1 car left.
    for (int frame = 0; frame < 30; ++frame) {  // into the first volume and lingering there
        rival.transform().setPosition({0.0f, 0.0f, z(first) - 6.0f + 0.2f * frame});
        player.transform().setPosition({0.0f, 0.0f, z(first) - 6.0f + 0.2f * frame});
        s.scene.step();
    }
    EXPECT_EQ(s.scene.controller->session().cars, 1);
    EXPECT_TRUE(first.stop);
    EXPECT_FALSE(second.stop);
    // The race is not running yet, so the car is marked as stopping but has not begun to slow.
    EXPECT_FLOAT_EQ(first.speed, firstSpeed);
    // With the trigger off, the same car can't be counted again when the player comes back.
    EXPECT_FALSE(first.gameObject().getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(first.isInvoking("Detect"));
    EXPECT_FALSE(first.isInvoking("Recalculate"));
    EXPECT_TRUE(second.isInvoking("Detect"));

    for (int frame = 0; frame < 60; ++frame) {  // on into the second
        player.transform().setPosition({0.0f, 0.0f, z(second) - 6.0f + 0.2f * frame});
        s.scene.step();
    }
    EXPECT_EQ(s.scene.controller->session().cars, 0);

    // Reached, the car slows by 3 units/s per second on its set-up lane until it stands.
    s.scene.controller->setRaceStatus(RaceStatus::Race);
    s.scene.seconds(1.0f);
    EXPECT_NEAR(first.speed, firstSpeed - 3.0f, 0.05f);
    s.scene.seconds(2.0f);
    // From 8.4 units/s at 3 units/s per second a stop takes 2.8 s, within the three seconds run so
    // far. The speed must end at exactly zero and not go below it.
    EXPECT_FLOAT_EQ(first.speed, 0.0f);
    const glm::vec3 stopped = first.transform().position();
    s.scene.seconds(1.0f);
    EXPECT_EQ(first.transform().position(), stopped);
    EXPECT_EQ(s.scene.controller->session().cars, 0);
}

TEST(CarMover, ACrashMakesTheBodyPassableForFourSeconds) {
    CarScene s;
    CarMover& car = s.addCar(10);
    s.scene.step();
    car.DisableCollider();
    EXPECT_FALSE(car.bodyCollider()->enabled());
    // 3.9 s and then 0.2 s more bracket the four seconds from both sides.
    s.scene.seconds(3.9f);
    EXPECT_FALSE(car.bodyCollider()->enabled());
    s.scene.seconds(0.2f);
    EXPECT_TRUE(car.bodyCollider()->enabled());

    // Reached within the four seconds, it stays passable for good.
    car.DisableCollider();
    s.scene.seconds(1.0f);
    // Three units to the side is within the trigger volume but clear of the car's middle, so the
    // car is reached without being driven into.
    GameObject& player = s.playerBody(car.transform().position() + glm::vec3(3.0f, 0.0f, 0.0f));
    s.scene.step(2);
    // Without this check, a car that was never reached would make the result below meaningless.
    ASSERT_TRUE(car.stop);
    (void)player;
    // Six seconds after the crash the four are long over, so the pending switch back on must have
    // been dropped when the car was reached.
    s.scene.seconds(5.0f);
    EXPECT_FALSE(car.bodyCollider()->enabled());
}

}  // namespace
}  // namespace velorun
