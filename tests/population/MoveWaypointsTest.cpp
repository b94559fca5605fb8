/*
 * Drives the rival rider's movement component through engine frames on a short straight track and
 * checks its public fields. A Track holds the engine, the race controller and the route; rider()
 * adds a rider, and status() and run() move the race and the clock on. The first step after
 * rider() is when a rider sets itself up: it copies speed and offset into their targets and
 * schedules "Detect". Tests therefore set a starting offset before that step, and cancel "Detect"
 * or overwrite the targets after it, or the set-up would undo them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collision.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/animation/VertexAnimation.h"
#include "platform/animation/VertexClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "population/MoveWaypoints.h"
#include "race/GameController.h"
#include "rider/CyclistController.h"

namespace velorun {
namespace {

using Status = GameController::status;
constexpr float kFrame = 0.02f;
constexpr float kSpacing = 10.0f;
constexpr int kWaypoints = 8;
constexpr float kTop = 10.0f;

// A flat straight route along +Z, a race controller whose status the test sets, and riders
// placed on it with a one-vertex model holding every clip.
struct Track {
    Track() {
        World& w = engine.world();
        race = &w.createObject("Main Camera").addComponent<GameController>();
        race->session().enemyMaxSpeed = kTop;
        race->session().maxTime = 1000.0f;  // the clock never ends these races
        for (int i = 0; i < kWaypoints; ++i) {
            GameObject& p = w.createObject("W-" + std::to_string(i));
            p.transform().setPosition({0.0f, 0.0f, kSpacing * static_cast<float>(i)});
            route.push_back(&p);
        }
        // Steps once while there are no riders yet, so the controller has had a frame before a
        // test adds a rider or sets the status.
        engine.step(kFrame);
    }
    // The waypoint passed as at is the one the rider heads for, not the one behind him: 2 with z
    // 15 puts him between waypoint 1 at z 10 and waypoint 2 at z 20. He is not set up until the
    // next engine step, so fields written through the returned reference before then count as
    // starting values.
    MoveWaypoints& rider(int at, float z, float speed, const std::string& name = "Corredor-1") {
        World& w = engine.world();
        GameObject& o = w.createObject(name);
        o.setTag("Bike");
        o.transform().setPosition({0.0f, 0.0f, z});
        o.addComponent<CapsuleCollider>(0.35f, 1.7f).setCenter({0.0f, 0.85f, 0.0f});
        GameObject& model = w.createObject("Model", &o);
        auto& animation = model.addComponent<VertexAnimation>();
        animation.setPlayAutomatically(false);
        for (const char* clip : {"MontarBici", "Normal", "Sprint", "Final", "Agacharse"}) {
            auto c = std::make_shared<VertexClip>();
            c->name = clip;
            // Twenty frames leave room for the starting frame, which the set-up test expects
            // between 2 and 14. One vertex is enough, since these tests read the clip's name,
            // speed and frame but not its shape.
            c->frames.assign(20, std::vector<glm::vec3>{glm::vec3(0.0f)});
            animation.addClip(c);
        }
        auto& m = o.addComponent<MoveWaypoints>();
        m.gameControl = race;
        // Taken from the controller at this moment, so a test with a player has to set
        // playerController before it calls rider().
        m.playerRider = race->playerController;
        m.waypointArray = &route;
        m.current = at;
        m.speed = speed;
        return m;
    }
    void status(Status s) {
        // The controller refuses to leave an ended race; tests only go forwards.
        race->setRaceStatus(s);
    }
    void run(float seconds) {
        // Rounds instead of truncating, because the division can come out just under a whole
        // number: 0.9 s has to be 45 frames of 0.02 s, not 44.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.step(kFrame);
    }

    // The objects behind race and route live in this engine's world, so those pointers are good
    // only as long as the Track is.
    Engine engine;
    GameController* race = nullptr;
    std::vector<GameObject*> route;
};

TEST(RivalRider, SetUpCopiesTheTargetsAndStartsLookingAround) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 6.0f);
    m.offset = 1.5f;
    t.engine.step(kFrame);
    EXPECT_FLOAT_EQ(m.nextOffset, 1.5f);
    EXPECT_FLOAT_EQ(m.nextSpeed, 6.0f);
    // The value varies from rider to rider, so only its range is checked. It is zero or less, and
    // in the Recalculate test below it lowers the top of the free-road speed range.
    EXPECT_GE(m.levelSpeed, -0.5f);
    EXPECT_LE(m.levelSpeed, 0.0f);
    EXPECT_TRUE(m.isInvoking("Detect"));
    ASSERT_NE(m.anim1, nullptr);
    EXPECT_GE(m.anim1->speed(), 0.8f);
    EXPECT_LE(m.anim1->speed(), 1.1f);
    EXPECT_GE(m.anim1->currentFrame(), 2);
    EXPECT_LE(m.anim1->currentFrame(), 14);
    EXPECT_EQ(m.thisTransform, &m.transform());
}

TEST(RivalRider, BeforeTheRaceItWaitsAndMountsOnceAtTheCountdown) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 6.0f);
    t.run(1.0f);
    EXPECT_FLOAT_EQ(m.transform().position().z, 15.0f);
    EXPECT_TRUE(m.first);
    // The countdown lets the rider mount but not move off: go turns true and the mounting clip
    // plays, yet z is still 15 a second later.
    t.status(Status::CountDown);
    t.engine.step(kFrame);
    EXPECT_TRUE(m.go);
    EXPECT_EQ(m.anim1->clipName(), "MontarBici");
    t.run(1.0f);
    EXPECT_FLOAT_EQ(m.transform().position().z, 15.0f);
}

TEST(RivalRider, ItRidesTheRouteAndPastTheLastWaypointHeadsForTheFirst) {
    Track t;
    MoveWaypoints& m = t.rider(3, 22.0f, 6.0f);
    t.status(Status::Race);
    t.run(1.0f);
    EXPECT_GT(m.transform().position().z, 26.0f);
    // Waypoint 3 lies at z 30, and a second at about 6 units per second brings the rider only to
    // about 28. Since current must already be 4, a waypoint counts as reached some way before the
    // rider is on it.
    EXPECT_GE(m.current, 4);
    // Starts at z 69, one unit short of the last waypoint at 70, so a single step is enough to
    // reach it and wrap current from 7 to 0.
    MoveWaypoints& last = t.rider(kWaypoints - 1, kSpacing * (kWaypoints - 1) - 1.0f, 3.0f);
    t.engine.step(kFrame);
    EXPECT_EQ(last.current, 0);
}

TEST(RivalRider, TheSpeedApproachesItsTargetAtTwoUnitsPerSecond) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 5.0f);
    t.engine.step(kFrame);
    // "Detect" would pick a new target speed while the test runs, so it is stopped before
    // nextSpeed is set by hand.
    m.cancelInvoke("Detect");
    m.nextSpeed = 9.0f;
    t.status(Status::Race);
    t.run(1.0f);
    // From 5 towards 9 at 2 per second gives 7 after one second. The tolerance of 0.05 covers one
    // frame's change of 0.04. The target is reached after two seconds and then held exactly, not
    // overshot.
    EXPECT_NEAR(m.speed, 7.0f, 0.05f);
    t.run(3.0f);
    EXPECT_FLOAT_EQ(m.speed, 9.0f);
    EXPECT_FLOAT_EQ(m.rotationSpeed, 9.0f / 2.5f);
    EXPECT_EQ(m.anim1->clipName(), "Sprint");
}

TEST(RivalRider, ASlowRiderPedalsSeatedAndNeverCrawls) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 0.2f);
    t.engine.step(kFrame);
    m.cancelInvoke("Detect");
    m.nextSpeed = 0.2f;
    t.status(Status::Race);
    t.engine.step(kFrame);
    // Both speed and target were 0.2, so the 1.0 comes from a lower limit applied while racing,
    // not from the approach to the target.
    EXPECT_FLOAT_EQ(m.speed, 1.0f);
    EXPECT_EQ(m.anim1->clipName(), "Normal");
    EXPECT_FLOAT_EQ(m.anim1->speed(), 1.0f);
}

TEST(RivalRider, APelotonRiderIsHeldAtTheBunchsPace) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 5.0f, "Pelotonero");
    t.engine.step(kFrame);
    m.cancelInvoke("Detect");
    // Without the pull to the bunch, one frame at 2 units per second would take the rider only
    // from 5 to 5.04, so reaching 8 in a single step shows that pelotonSpeed was used.
    m.pelotonSpeed = 8.0f;
    m.nextSpeed = 8.0f;
    t.status(Status::Race);
    t.engine.step(kFrame);
    // Pulled to the bunch, then nudged by last frame's gap of 3: a full step lands on 8.
    EXPECT_FLOAT_EQ(m.speed, 8.0f);
}

TEST(RivalRider, TheSlopeCapFollowsTheClimbAndTheRaceScene) {
    struct Case {
        float pitch;
        int scene;
        float felt;
    };
    // Negative pitch is uphill. In scenes 1 and 3 a climb is felt at half its pitch and at most as
    // 8: -10 becomes -5, while -20 would be -10 and stops at -8. Scene 2 is harder: -4 is felt in
    // full and -6 still as -5.5. Downhill and flat pass through unchanged.
    const Case cases[] = {{-20.0f, 1, -8.0f}, {-10.0f, 3, -5.0f}, {-4.0f, 1, -2.0f},
                          {-20.0f, 2, -8.0f}, {-6.0f, 2, -5.5f},  {-4.0f, 2, -4.0f},
                          {5.0f, 1, 5.0f},    {5.0f, 2, 5.0f},    {0.0f, 2, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MoveWaypoints::feltPitch(c.pitch, c.scene), c.felt)
            << c.pitch << " in scene " << c.scene;
    }
    EXPECT_FLOAT_EQ(MoveWaypoints::nextCap(3.0f, kTop, 0.0f, 0.02f), kTop);
    // The arguments are the present cap, the rival limit, the felt pitch and the frame time. Flat
    // road returns the limit at once. Downhill, the blend is 1.5 times the frame time: 10 + (12 -
    // 10) * 0.15 = 10.3.
    EXPECT_FLOAT_EQ(MoveWaypoints::nextCap(10.0f, kTop, 2.0f, 0.1f), 10.3f);  // towards 12 by 0.15
    const float climb = kTop * std::exp(-11.0f * std::tan(0.017f * 5.0f));
    EXPECT_NEAR(climb / kTop, 0.39f, 0.01f);
    EXPECT_FLOAT_EQ(MoveWaypoints::nextCap(kTop, kTop, -5.0f, 0.1f), kTop + (climb - kTop) * 0.1f);
    // Uphill, the blend factor is the frame time itself, so 0.1 s covers a tenth of the way to the
    // climbing speed. A frame of 2 s must stop at that speed, so the factor is held at 1.
    EXPECT_FLOAT_EQ(MoveWaypoints::nextCap(kTop, kTop, -5.0f, 2.0f), climb);
}

TEST(RivalRider, OnTheFlatTheCapIsTheRivalLimitAndHoldsTheTargetBelowIt) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 5.0f);
    t.engine.step(kFrame);
    // Changed after set-up, so the rider has to read the limit afresh in its frame update. The
    // race has not been started, which means the cap is kept up before the start too.
    t.race->session().enemyMaxSpeed = 7.5f;
    m.nextSpeed = 12.0f;
    t.engine.step(kFrame);
    EXPECT_FLOAT_EQ(m.topSpeed, 7.5f);
    EXPECT_FLOAT_EQ(m.maxSpeed, 7.5f);
    EXPECT_FLOAT_EQ(m.nextSpeed, 7.5f);
}

TEST(RivalRider, RecalculateChoosesLaneAndSpeedByWhoIsAround) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 5.0f);
    t.engine.step(kFrame);
    m.maxSpeed = 10.0f;
    m.levelSpeed = -0.5f;
    // Lane and speed are drawn at random, so the ranges are tried many times. With maxSpeed 10 and
    // levelSpeed -0.5 the top of the speed range is 9.5.
    for (int i = 0; i < 200; ++i) {
        m.forward = m.left = m.right = 0;
        m.Recalculate();
        EXPECT_GE(m.nextOffset, -2.4f);
        EXPECT_LE(m.nextOffset, 2.41f);
        EXPECT_GE(m.nextSpeed, 7.0f);
        EXPECT_LE(m.nextSpeed, 9.5f);

        // Someone ahead and someone on the left leave only the right side, where offsets are
        // positive. The lane may still fall up to 0.2 across the middle, and the same holds
        // mirrored for the right.
        m.forward = 1;
        m.left = 1;
        m.Recalculate();
        EXPECT_GE(m.nextOffset, -0.2f);
        m.left = 0;
        m.right = 1;
        m.Recalculate();
        EXPECT_LE(m.nextOffset, 0.2f);
    }
    // Hemmed in behind someone: the lane stays.
    m.forward = m.left = m.right = 1;
    m.nextOffset = 0.7f;
    m.nextSpeed = 4.0f;
    m.Recalculate();
    EXPECT_FLOAT_EQ(m.nextOffset, 0.7f);
    EXPECT_FLOAT_EQ(m.nextSpeed, 4.0f);
    // Too slow a target lifts the rider to 1.5 at once.
    m.nextSpeed = 0.5f;
    m.speed = 0.5f;
    m.Recalculate();
    EXPECT_FLOAT_EQ(m.nextSpeed, 1.5f);
    EXPECT_FLOAT_EQ(m.speed, 1.5f);
}

TEST(RivalRider, OnAStiffClimbTheFreeRoadSpeedIsDrawnBelowSeven) {
    Track t;
    MoveWaypoints& m = t.rider(2, 15.0f, 5.0f);
    t.engine.step(kFrame);
    m.maxSpeed = 4.0f;
    m.levelSpeed = 0.0f;
    // Here maxSpeed plus levelSpeed is 4, below the usual lower end of 7, so the draw runs from 4
    // to 7. Recalculate may thus pick a target above the cap; the frame update brings it down, as
    // the flat-road test shows.
    for (int i = 0; i < 100; ++i) {
        m.forward = m.left = m.right = 0;
        m.Recalculate();
        EXPECT_GE(m.nextSpeed, 4.0f);
        EXPECT_LE(m.nextSpeed, 7.0f);
    }
}

TEST(RivalRider, TheLookAroundFollowsTheRiderAhead) {
    Track t;
    MoveWaypoints& behind = t.rider(3, 12.0f, 8.0f);
    MoveWaypoints& ahead = t.rider(3, 20.0f, 4.0f, "Corredor-2");
    t.engine.step(kFrame);
    // Detect is called directly, so the ray's start is set by hand. One unit above the road lies
    // within the other rider's capsule, which reaches from the ground to 1.7.
    behind.rayOrigin = behind.transform().position() + glm::vec3(0, 1, 0);
    behind.Detect();
    EXPECT_EQ(behind.forward, 1);
    EXPECT_EQ(behind.left, 0);
    EXPECT_EQ(behind.right, 0);
    EXPECT_FLOAT_EQ(behind.nextSpeed, ahead.speed);
}

// Between two looks a faster rival closing on the player's back wheel holds his pace and
// goes round him instead of riding through him.
TEST(RivalRider, ItNeverRidesThroughThePlayer) {
    Track t;
    GameObject& playerObject = t.engine.world().createObject("Player");
    playerObject.setActive(false);  // moved by hand below
    CyclistController& player = playerObject.addComponent<CyclistController>();
    player.speed = 3.0f;
    t.race->playerController = &player;
    playerObject.transform().setPosition({0.0f, 0.0f, 16.0f});
    MoveWaypoints& m = t.rider(2, 12.0f, 8.0f);
    t.engine.step(kFrame);
    m.cancelInvoke("Detect");
    m.nextSpeed = 8.0f;
    t.status(Status::Race);
    float closest = 100.0f;
    bool passed = false;
    for (int i = 0; i < 400 && !passed; ++i) {
        playerObject.transform().translate({0.0f, 0.0f, player.speed * kFrame});
        t.engine.step(kFrame);
        const glm::vec3 d = playerObject.transform().position() - m.transform().position();
        // The gap counts only while the two share a lane, since a rival drawing alongside is bound
        // to come close in z. The 400 frames are 8 s, ample for a rival who starts 4 units back
        // and is 5 units per second faster.
        if (std::abs(d.x) < 0.6f) closest = std::min(closest, std::abs(d.z));
        passed = d.z < -2.0f;
    }
    EXPECT_GT(closest, 1.0f) << "a rival in the player's lane keeps off his wheel";
    EXPECT_TRUE(passed) << "and then rides round him";
}

TEST(RivalRider, AnObstacleAheadSendsTheRiderToTheOtherHalfOfTheRoad) {
    struct Case {
        float offset;
        float to;
    };
    // A rider on the middle line or right of it goes to -1, one on the left goes to 1. Each case
    // builds its own Track, so no earlier swerve carries over.
    for (const Case c : {Case{0.0f, -1.0f}, Case{-0.3f, 1.0f}, Case{2.0f, -1.0f}}) {
        Track t;
        GameObject& cone = t.engine.world().createObject("Cone");
        cone.setTag("TocaPelotas");
        cone.transform().setPosition({0.0f, 0.0f, 25.0f});
        cone.addComponent<BoxCollider>(glm::vec3(8.0f, 3.0f, 1.0f));
        MoveWaypoints& m = t.rider(3, 15.0f, 6.0f);
        t.engine.step(kFrame);
        m.offset = c.offset;
        m.forward = 1;
        m.rayOrigin = m.transform().position() + glm::vec3(0, 1, 0);
        m.Detect();
        // Both offset and nextOffset change, so the swerve does not wait for a gradual change of
        // lane.
        EXPECT_FLOAT_EQ(m.offset, c.to) << c.offset;
        EXPECT_FLOAT_EQ(m.nextOffset, c.to) << c.offset;
        EXPECT_EQ(m.forward, 1);  // the look-around ended at the obstacle
    }
}

TEST(RivalRider, CancelColliderLetsEverythingThroughForASecond) {
    Track t;
    MoveWaypoints& m = t.rider(3, 15.0f, 6.0f);
    t.engine.step(kFrame);
    auto* body = m.gameObject().getComponent<CapsuleCollider>();
    m.CancelCollider();
    EXPECT_TRUE(body->isTrigger());
    // The two runs are 45 and 10 frames, so the checks fall at 0.9 s and 1.1 s, either side of the
    // one-second limit.
    t.run(0.9f);
    EXPECT_TRUE(body->isTrigger());
    t.run(0.2f);
    EXPECT_FALSE(body->isTrigger());
}

TEST(RivalRider, BumpingAnotherRiderTakesOverItsLane) {
    Track t;
    MoveWaypoints& a = t.rider(3, 15.0f, 6.0f);
    MoveWaypoints& b = t.rider(3, 15.0f, 6.0f, "Corredor-2");
    t.engine.step(kFrame);
    b.nextOffset = -1.8f;
    Collision hit;
    hit.gameObject = &b.gameObject();
    a.onCollisionEnter(hit);
    EXPECT_FLOAT_EQ(a.nextOffset, -1.8f);
    // The wall has no MoveWaypoints to take a lane from, so the rider must keep its own.
    GameObject& wall = t.engine.world().createObject("Wall");
    hit.gameObject = &wall;
    a.nextOffset = 0.5f;
    a.onCollisionEnter(hit);
    EXPECT_FLOAT_EQ(a.nextOffset, 0.5f);
}

TEST(RivalRider, AtASplitTheRightHalfOfTheRoadTakesTheOtherBranch) {
    Track t;
    GameObject& branch = t.engine.world().createObject("Alt", t.route[4]);
    branch.transform().setPosition({6.0f, 0.0f, 40.0f});
    MoveWaypoints& right = t.rider(3, 29.0f, 6.0f);
    MoveWaypoints& left = t.rider(3, 29.0f, 6.0f, "Corredor-2");
    right.offset = 1.0f;
    left.offset = -1.0f;
    t.engine.step(kFrame);
    right.cancelInvoke("Detect");
    left.cancelInvoke("Detect");
    // Both riders start on the same spot, and a bump would make one take over the other's lane and
    // spoil the choice of branch.
    right.gameObject().getComponent<CapsuleCollider>()->setEnabled(false);
    t.status(Status::Race);
    t.engine.step(kFrame);
    EXPECT_EQ(right.current, 4);
    // The branch is a child of waypoint 4. Selection 1 leads to that child at x 6, selection 0 to
    // the waypoint itself at x 0.
    EXPECT_EQ(right.selection, 1);
    EXPECT_TRUE(right.nextChild);
    EXPECT_EQ(left.selection, 0);
    t.run(1.5f);
    EXPECT_GT(right.transform().position().x, 1.5f);
    EXPECT_LT(left.transform().position().x, 0.5f);
}

TEST(RivalRider, WhenTheRaceEndsItRollsToAStopAndShowsHowItWent) {
    Track t;
    MoveWaypoints& winner = t.rider(3, 15.0f, 6.0f);
    MoveWaypoints& loser = t.rider(3, 15.0f, 6.0f, "Corredor-2");
    // Keeps the two riders two units apart, so that they do not bump and swap lanes. The offset
    // has to match, or the loser would steer back to the middle.
    loser.transform().setPosition({-2.0f, 0.0f, 15.0f});
    loser.offset = -2.0f;
    winner.win = true;
    t.status(Status::Race);
    t.run(0.5f);
    t.status(Status::Win);
    t.engine.step(kFrame);
    // The clip follows each rider's own win flag, not the race status, which is Win for both.
    EXPECT_EQ(winner.anim1->clipName(), "Final");
    EXPECT_EQ(loser.anim1->clipName(), "Agacharse");
    EXPECT_FALSE(winner.isInvoking("Detect"));
    const float speed = winner.speed;
    t.run(1.0f);
    // Braking takes off 3 units per second. The rider has at most about 7 by then, so the further
    // two seconds are enough to reach exactly 0 and not go below it.
    EXPECT_NEAR(winner.speed, speed - 3.0f, 0.05f);
    t.run(2.0f);
    EXPECT_FLOAT_EQ(winner.speed, 0.0f);
    EXPECT_FLOAT_EQ(winner.anim1->speed(), 0.0f);
    const float z = winner.transform().position().z;
    t.run(1.0f);
    EXPECT_FLOAT_EQ(winner.transform().position().z, z);
}

}  // namespace
}  // namespace velorun
