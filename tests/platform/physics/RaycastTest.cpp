/*
 * Checks what ray casts and sphere overlaps report: the object and collider hit, the point, normal
 * and distance, and when nothing is found. Each test builds a small world from boxes, capsules and
 * a triangle-mesh road, gets its PhysicsWorld and queries it, mostly without stepping, so the
 * queries themselves must pick up colliders as they stand. Expected distances come from the
 * shapes' sizes, measured to the near surface and not to the centre. Triggers are left out unless
 * a flag asks for them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;

const glm::vec3 kDown{0, -1, 0};

// The parameter is the road's slope in degrees, positive when the road climbs towards +z.
class RayDownOnRoad : public ::testing::TestWithParam<float> {};

TEST_P(RayDownOnRoad, HitsItWithTheRoadsNormalAndTag) {
    const float slope = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& road = makeRoad(world, slope);
    PhysicsWorld& physics = PhysicsWorld::of(world);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({1.5f, 50, 20.3f}, kDown, hit));

    const float a = glm::radians(slope);
    // A road climbing towards +z has a normal that leans back towards -z. At 8 degrees it is about
    // (0, 0.990, -0.139), and at 0 it is straight up.
    const glm::vec3 normal{0, std::cos(a), -std::sin(a)};
    EXPECT_GT(glm::dot(hit.normal, normal), 0.9999f);
    EXPECT_EQ(hit.gameObject, &road);
    EXPECT_EQ(hit.collider, road.getComponent<MeshCollider>());
    EXPECT_EQ(hit.collider->gameObject().tag(), "Road");
    const float surface = roadHeightAt(20.3f, slope);
    EXPECT_NEAR(hit.point.y, surface, 1e-3f);
    // At 8 degrees the surface at z = 20.3 is about 2.85 high, so a ray from y = 50 travels about
    // 47.15.
    EXPECT_NEAR(hit.distance, 50.0f - surface, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, RayDownOnRoad, ::testing::Values(0.0f, 8.0f, -12.0f));

// Ground that is only drawn lets go of its mesh's arrays once it is on the GPU, but not
// before every collider on it (copies too) has built its tree from them.
TEST(Raycast, DrawOnlyGroundKeepsItsArraysUntilItsCollidersHaveBuilt) {
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied);
        Engine engine;
        World& world = engine.world();
        GameObject& road = makeRoad(world);
        const std::shared_ptr<Mesh> mesh = road.getComponent<MeshCollider>()->mesh();
        // The copy stands 1000 m further on, well clear of the first road, so each ray can meet
        // only one of them.
        GameObject* copy =
            copied ? &world.instantiate(road, glm::vec3(0, 0, 1000), glm::quat(1, 0, 0, 0))
                   : nullptr;
        mesh->setDrawOnly(true);
        mesh->markUploaded();  // as the renderer does once it has drawn the mesh
        // The mesh is draw-only and uploaded, yet its colliders have still to read the arrays, so
        // they must be kept for now.
        EXPECT_FALSE(mesh->arraysReleased()) << "no collision tree built yet";

        PhysicsWorld& physics = PhysicsWorld::of(world);
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast({1.5f, 50, 20.3f}, kDown, hit));
        EXPECT_EQ(hit.gameObject, &road);
        // A single query builds the trees of all waiting colliders, the copy's too, though the ray
        // goes nowhere near it. Only then may the arrays go.
        EXPECT_TRUE(mesh->arraysReleased());
        engine.step(0.02f);
        // From here on the arrays are gone, so these hits show that the trees work without them,
        // also after a step.
        ASSERT_TRUE(physics.raycast({1.5f, 50, 20.3f}, kDown, hit));
        EXPECT_NEAR(hit.point.y, roadHeightAt(20.3f, 0.0f), 1e-3f);
        if (copy) {
            ASSERT_TRUE(physics.raycast({1.5f, 50, 1020.3f}, kDown, hit));
            EXPECT_EQ(hit.gameObject, copy);
        }
    }
}

TEST(Raycast, UnlimitedRayReachesAnyDistanceAndALimitStopsIt) {
    Engine engine;
    World& world = engine.world();
    makeRoad(world);
    makeBox(world, "Wall", "Wall", {0, 1, 3000}, {8, 2, 1});
    PhysicsWorld& physics = PhysicsWorld::of(world);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 5000, 0}, kDown, hit));
    EXPECT_NEAR(hit.distance, 5000.0f, 0.01f);
    EXPECT_EQ(hit.gameObject->tag(), "Road");

    // The ray runs level, 1 m above the flat road, so it meets nothing before the wall. The wall
    // is 1 m deep and centred at 3000, which puts its near face at 2999.5.
    ASSERT_TRUE(physics.raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->tag(), "Wall");
    EXPECT_NEAR(hit.distance, 2999.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // The same ray as before, now ending at 100 m, far short of the wall.
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 1, 0}, hit)) << "nothing above";
}

TEST(Raycast, PassesTriggersUnlessAskedToHitThem) {
    Engine engine;
    World& world = engine.world();
    makeRoad(world);
    GameObject& pickup = makeBox(world, "Coin", "PowUp", {0, 2, 0});
    pickup.getComponent<BoxCollider>()->setTrigger(true);
    PhysicsWorld& physics = PhysicsWorld::of(world);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.gameObject->tag(), "Road");
    // The unlimited distance is spelled out only because the trigger flag comes after it.
    ASSERT_TRUE(physics.raycast({0, 10, 0}, kDown, hit, PhysicsWorld::kUnlimited, true));
    EXPECT_EQ(hit.gameObject, &pickup);
    // The coin is a 1 m box centred at y = 2, so its top is at 2.5 and the ray from y = 10 travels
    // 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST(Raycast, ProbeFromInsideTheRiderSeesTheRoadBelow) {
    Engine engine;
    World& world = engine.world();
    makeRoad(world);
    GameObject& rider = world.createObject("Rider");
    rider.setTag("Player");
    rider.addComponent<CapsuleCollider>(0.3f, 1.8f).setCenter({0, 0.9f, 0});
    rider.addComponent<Rigidbody>().freezeRotation();
    // Lets the capsule settle, so that the rider's origin, which is at its feet, lies on the road.
    stepFor(engine, 1.0f);
    PhysicsWorld& physics = PhysicsWorld::of(world);

    RaycastHit hit;
    // Half a metre above the feet is inside the capsule, which reaches from 0 to 1.8. The ray has
    // to leave it without reporting it, or a ground probe would find its own rider.
    const glm::vec3 origin = rider.transform().position() + glm::vec3(0, 0.5f, 0);
    ASSERT_TRUE(physics.raycast(origin, -rider.transform().up(), hit));
    EXPECT_EQ(hit.gameObject->tag(), "Road");
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);

    // From outside, the rider is hit like anything else.
    ASSERT_TRUE(physics.raycast({0, 0.9f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, &rider);
    // The capsule's side is 0.3 in front of its axis, so a ray from z = -5 travels 4.7.
    EXPECT_NEAR(hit.distance, 4.7f, 0.02f);
}

TEST(Raycast, SeesCollidersWhereCodeLeftThemAndOnlyWhileEnabled) {
    Engine engine;
    World& world = engine.world();
    GameObject& car = makeBox(world, "Car", "Car", {0, 0, 10}, {2, 2, 4});
    PhysicsWorld& physics = PhysicsWorld::of(world);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);

    car.transform().setPosition({0, 0, 30});  // no step in between
    // The query must use the transform as it is now: the near face has moved from 10 - 2 = 8 to 30
    // - 2 = 28.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 28.0f, 1e-3f);

    BoxCollider& box = *car.getComponent<BoxCollider>();
    box.setEnabled(false);
    // Switching a collider off takes effect on the very next query, and so does deactivating its
    // whole object below.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.setEnabled(true);
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    car.setActive(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST(Raycast, NamesTheChildColliderOfACompoundBody) {
    Engine engine;
    World& world = engine.world();
    GameObject& body = world.createObject("Body");
    body.transform().setPosition({0, 10, 0});
    // Both colliders share one body. The box spans y from 9.5 to 10.5 and the sphere hangs under
    // it from 8.5 to 9.5, so a ray from below meets the sphere first and one from above meets the
    // box.
    auto& box = body.addComponent<BoxCollider>(glm::vec3(1.0f));
    auto& foot = body.addComponent<SphereCollider>(0.5f);
    foot.setCenter({0, -1, 0});
    body.addComponent<Rigidbody>().setKinematic(true);
    PhysicsWorld& physics = PhysicsWorld::of(world);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider, &foot);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    ASSERT_TRUE(physics.raycast({0, 20, 0}, kDown, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.gameObject, &body);
}

TEST(Raycast, BadRaysReturnNoHit) {
    Engine engine;
    World& world = engine.world();
    PhysicsWorld& physics = PhysicsWorld::of(world);
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({0, 1, 0}, kDown, hit)) << "empty world";
    makeRoad(world);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The road lies 1 m below the origin of these rays, so each miss comes from the bad value
    // itself: a zero direction, a NaN, or a length limit that is not positive.
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(physics.raycast({nan, 1, 0}, kDown, hit));
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, nan, 0}, hit));
    EXPECT_FALSE(physics.raycast({0, 1, 0}, kDown, hit, -1.0f));
    EXPECT_FALSE(physics.raycast({0, 1, 0}, kDown, hit, 0.0f));
    EXPECT_TRUE(physics.raycast({0, 1, 0}, kDown * 7.0f, hit)) << "length of direction is free";
    // Distance is in world units and not in multiples of the direction's length, so it stays 1
    // although the direction is 7 long.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
}

TEST(OverlapSphere, FindsTheCollidersItTouches) {
    Engine engine;
    World& world = engine.world();
    GameObject& near = makeBox(world, "Near", "Bike", {1, 0, 0});
    // Its centre is beyond the 4 m radius, but its near face at 3.9 is within it: touching counts,
    // not the centre.
    GameObject& edge = makeBox(world, "Edge", "Bike", {0, 0, 4.4f});
    makeBox(world, "Far", "Bike", {10, 0, 0});
    GameObject& pickup = makeBox(world, "Coin", "PowUp", {-2, 0, 0});
    pickup.getComponent<BoxCollider>()->setTrigger(true);
    PhysicsWorld& physics = PhysicsWorld::of(world);

    // Starts with a stale entry to show that the query replaces the list's contents. If it
    // appended, the size below would be 3.
    std::vector<Collider*> found{nullptr};
    physics.overlapSphere({0, 0, 0}, 4.0f, found);
    EXPECT_EQ(found.size(), 2u);
    auto has = [&](GameObject& o) {
        return std::find(found.begin(), found.end(), o.getComponent<Collider>()) != found.end();
    };
    EXPECT_TRUE(has(near));
    EXPECT_TRUE(has(edge));

    physics.overlapSphere({0, 0, 0}, 4.0f, found, true);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(has(pickup));

    // A negative radius finds nothing and still clears the three earlier results.
    physics.overlapSphere({0, 0, 0}, -1.0f, found);
    EXPECT_TRUE(found.empty());
}

// A ray finds whichever is nearer, a body or the rising road behind or before it.
TEST(Raycast, TheNearerOfABodyAndTheRoadIsHit) {
    struct Case {
        float boxZ;
        bool box;
    };
    const float roadAtRayHeight = 0.5f / std::tan(glm::radians(8.0f));  // 3.56 m ahead
    // The box at 2 has its face at 1.5, before the road at 3.56. The one at 10 is behind the point
    // where the road cuts the ray, and the one at -10 is behind the ray's start.
    for (const Case c : {Case{2.0f, true}, Case{10.0f, false}, Case{-10.0f, false}}) {
        SCOPED_TRACE(c.boxZ);
        Engine engine;
        World& world = engine.world();
        GameObject& road = makeRoad(world, 8.0f);
        GameObject& box = makeBox(world, "Rival", "Bike", {0, 0.5f, c.boxZ});
        PhysicsWorld& physics = PhysicsWorld::of(world);
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.gameObject, c.box ? &box : &road);
        EXPECT_NEAR(hit.distance, c.box ? c.boxZ - 0.5f : roadAtRayHeight, 1e-3f);
        // The ray starts at z = 0 and runs along z, so the point and the distance must agree.
        EXPECT_NEAR(hit.point.z, hit.distance, 1e-3f);
    }
}

// The road is a mesh: a sphere finds it when it reaches any of its triangles, over a face,
// past an edge or a corner, from either side, on a slope and moved; not when it stops short.
struct SphereOnMeshCase {
    const char* what;
    float slope;
    glm::vec3 roadAt;
    glm::vec3 centre;  // relative to the road's surface at z = 20 (or its end or edge)
    float radius;
    bool touches;
};

class OverlapSphereOnMesh : public ::testing::TestWithParam<SphereOnMeshCase> {};

TEST_P(OverlapSphereOnMesh, TouchesTheRoadExactlyWhenWithinItsRadius) {
    const SphereOnMeshCase& c = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& road = makeRoad(world, c.slope);
    road.transform().setPosition(c.roadAt);
    // Lies far below every sphere tested, so the expected counts of 1 and 0 depend on the road
    // alone.
    GameObject& trigger = makeBox(world, "Coin", "PowUp", {0, -50, 0});
    trigger.getComponent<BoxCollider>()->setTrigger(true);
    PhysicsWorld& physics = PhysicsWorld::of(world);

    std::vector<Collider*> found;
    physics.overlapSphere(c.roadAt + c.centre, c.radius, found);
    EXPECT_EQ(found.size(), c.touches ? 1u : 0u);
    if (!found.empty()) {
        EXPECT_EQ(found.front(), road.getComponent<MeshCollider>());
    }
    // The last flag leaves mesh colliders out, so the result is empty even in the cases that
    // touch.
    physics.overlapSphere(c.roadAt + c.centre, c.radius, found, false, false);
    EXPECT_TRUE(found.empty()) << "meshes left out";
}

// Gives a point raised along the road's normal rather than straight up, so its distance from the
// surface is exactly the lift. With a radius of 1, a lift of 0.95 touches and 1.05 does not.
glm::vec3 onSlope(float slope, float z, float lift) {
    const float a = glm::radians(slope);
    return glm::vec3(0.5f, roadHeightAt(z, slope), z) +
           lift * glm::vec3(0, std::cos(a), -std::sin(a));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSphereOnMesh,
    ::testing::Values(
        SphereOnMeshCase{"over the face", 0, {}, {0.5f, 0.95f, 20}, 1, true},
        SphereOnMeshCase{"short of the face", 0, {}, {0.5f, 1.05f, 20}, 1, false},
        SphereOnMeshCase{"under the face", 0, {}, {0.5f, -0.95f, 20}, 1, true},
        SphereOnMeshCase{"past the edge", 0, {}, {4.9f, 0, 20}, 1, true},
        SphereOnMeshCase{"short of the edge", 0, {}, {5.1f, 0, 20}, 1, false},
        SphereOnMeshCase{"past the corner", 0, {}, {4.6f, 0, 200.6f}, 1, true},
        SphereOnMeshCase{"short of the corner", 0, {}, {4.8f, 0, 200.8f}, 1, false},
        SphereOnMeshCase{"big sphere far above", 0, {}, {0, 29.5f, 0}, 30, true},
        SphereOnMeshCase{"on a slope", 8, {}, onSlope(8, 20, 0.95f), 1, true},
        SphereOnMeshCase{"short on a slope", 8, {}, onSlope(8, 20, 1.05f), 1, false},
        SphereOnMeshCase{"moved road", -12, {30, 5, -7}, onSlope(-12, 20, 0.95f), 1, true},
        SphereOnMeshCase{
            "short of a moved road", -12, {30, 5, -7}, onSlope(-12, 20, 1.05f), 1, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "over the
        // face" becomes "over_the_face".
        std::string name = info.param.what;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

}  // namespace
}  // namespace velorun
