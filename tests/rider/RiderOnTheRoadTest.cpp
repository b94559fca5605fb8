/*
 * Rides the full rider on a physical road, level or sloping, to check how slope, road edge and
 * finish act on him together with the physics. RoadScene lays the road and moves the waypoints
 * onto its surface before anything starts; a test then starts the race, presses the pedal, lets
 * seconds pass and reads the rider's figures. The last test needs no road and looks at the bike's
 * paint and top speed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Prefs.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "rider/RiderScene.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using test::RiderScene;

// The full rider on a straight road of the given slope (positive climbs along +Z), with the
// waypoints on the road's centre line.
struct RoadScene {
    explicit RoadScene(float slopeDegrees) : scene(40, 3, "", true) {
        physics_test::makeRoad(scene.engine.world(), slopeDegrees);
        for (std::size_t i = 0; i < scene.generator->waypointArray.size(); ++i) {
            // The 40 waypoints run from z = -180 to -180 + 39 * 8 = 132; each is given the road's
            // height at its own z, so the route follows the slope.
            float z = -180.0f + RiderScene::kSpacing * static_cast<float>(i);
            scene.generator->waypointArray[i]->transform().setPosition(
                {0.0f, physics_test::roadHeightAt(z, slopeDegrees), z});
        }
        scene.rider->currentScene = 2;
    }
    float heightAboveRoad(float slopeDegrees) const {
        glm::vec3 p = scene.player->transform().position();
        return p.y - physics_test::roadHeightAt(p.z, slopeDegrees);
    }
    RiderScene scene;
};

TEST(RiderOnTheRoad, RidesDownhillOnTheRoadWithTheNoseDown) {
    RoadScene road(-5.0f);
    road.scene.race();
    road.scene.rider->Pressed();
    road.scene.seconds(12.0f);
    const CyclistController& r = *road.scene.rider;
    EXPECT_EQ(r.st, RiderStatus::Racing);
    EXPECT_NEAR(road.heightAboveRoad(-5.0f), 0.0f, 0.25f);
    // The two signs are opposite: on a slope of -5 the pitch is +5, nose down, while angle keeps
    // the slope's own sign.
    EXPECT_NEAR(r.pitch(), 5.0f, 0.5f);
    EXPECT_NEAR(r.angle, -5.0f, 0.1f);
    // Each degree downhill raises the limit by 0.35, so 5 degrees add 1.75: a topSpeed of 10 would
    // give 11.75.
    EXPECT_NEAR(r.maxSpeed, r.topSpeed + 0.35f * 5.0f, 0.3f);
    EXPECT_GT(r.speed, r.topSpeed);
    EXPECT_FLOAT_EQ(r.outTime, 0.0f);
    EXPECT_GT(r.current, 6);
}

TEST(RiderOnTheRoad, ClimbsSlowerWithTheNoseUp) {
    RoadScene road(5.0f);
    road.scene.race();
    road.scene.rider->Pressed();
    road.scene.seconds(12.0f);
    const CyclistController& r = *road.scene.rider;
    EXPECT_EQ(r.st, RiderStatus::Racing);
    EXPECT_NEAR(road.heightAboveRoad(5.0f), 0.0f, 0.25f);
    EXPECT_NEAR(r.pitch(), -5.0f, 0.5f);
    // 0.017 is roughly the radians in a degree. tan(0.085) is about 0.085, and exp(-0.94) about
    // 0.39, so a topSpeed of 10 would shrink to about 3.9.
    float limit = r.topSpeed * std::exp(-11.0f * std::tan(0.017f * 5.0f));
    EXPECT_NEAR(r.speed, limit, 0.4f);
}

TEST(RiderOnTheRoad, RidingOffTheRoadEndsInAFallAndARespawn) {
    RoadScene road(0.0f);
    // The top of the grass is at -0.5 + 0.49 = -0.01, just below y = 0, so it carries him beyond
    // the road without covering it.
    GameObject& grass = physics_test::makeBox(road.scene.engine.world(), "Grass", "Terrain",
                                              {0.0f, -0.5f, 0.0f}, {200.0f, 0.98f, 400.0f});
    (void)grass;
    road.scene.race();
    CyclistController& r = *road.scene.rider;
    r.Pressed();
    road.scene.seconds(2.0f);
    r.RightPressed();  // straight off the side of the road
    road.scene.seconds(1.5f);
    r.RightReleased();
    float waited = 0.0f;
    while (r.st == RiderStatus::Racing && waited < 10.0f) {
        road.scene.step();
        waited += RiderScene::kFrame;
    }
    ASSERT_EQ(r.st, RiderStatus::Falling);
    EXPECT_GT(r.outTime, 1.0f);
    road.scene.seconds(0.6f);
    EXPECT_TRUE(r.fakeBike->gameObject().activeSelf());  // the bike flew off
    EXPECT_FALSE(r.bike1->enabled());
    EXPECT_EQ(r.fallCount, 1);
    road.scene.seconds(6.0f);
    EXPECT_EQ(r.st, RiderStatus::Racing);
    EXPECT_TRUE(r.bike1->enabled());
    EXPECT_FALSE(r.fakeBike->gameObject().activeSelf());
}

TEST(RiderOnTheRoad, FinishingMakesTheBodyKinematic) {
    RoadScene road(0.0f);
    road.scene.race();
    road.scene.rider->Pressed();
    road.scene.seconds(2.0f);
    road.scene.controller->setRaceStatus(RaceStatus::Win);
    road.scene.step();
    EXPECT_TRUE(road.scene.player->getComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(road.scene.animator->currentStateName(), "Win");
}

TEST(RiderOnTheRoad, TheEquippedBikeIsPainted) {
    RiderScene scene(40, 3, "", true);
    // Set before the first step, because the rider takes his bike from the prefs when he starts.
    scene.engine.prefs().setString("Bikes", "11211");
    scene.step();
    EXPECT_EQ(scene.rider->bike1->material(0)->name(), "Bike-3");
    EXPECT_EQ(scene.rider->bike2->material(0)->name(), "Bike-3");
    EXPECT_EQ(scene.rider->fakeBike1->material(0)->name(), "Bike-3");
    EXPECT_EQ(scene.rider->materialArray.size(), 5u);
    EXPECT_FLOAT_EQ(scene.rider->topSpeed, 12.0f);
}

}  // namespace
}  // namespace velorun
