#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using physics_test::ContactRecorder;
using physics_test::kStep;
using physics_test::makeBox;
using physics_test::makeRoad;

// A trigger against a road mesh takes the touching-or-not test; these pin what it reports.
struct MeshCase {
    const char* name;
    float roadHeight;    // where the road object stands
    float roadPitch;     // degrees about X, so the triangles are not in the object's own plane
    float boxBottom;     // of a 1 m trigger box, above the road's origin
    bool triggerOnRoad;  // the road is the trigger and the box solid
    int entries;
};

class TriggerOnMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(TriggerOnMesh, EntersOnlyWhereTheBoxReachesATriangle) {
    const MeshCase& c = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& road = makeRoad(world, 0.0f, 40.0f);
    road.transform().setPosition({0, c.roadHeight, 0});
    road.transform().setEulerAngles({c.roadPitch, 0, 0});
    GameObject& box = makeBox(world, "Reach", "Reach", {0, c.roadHeight + c.boxBottom + 0.5f, 0});
    if (c.triggerOnRoad) {
        road.getComponent<MeshCollider>()->setTrigger(true);
    } else {
        box.getComponent<BoxCollider>()->setTrigger(true);
    }
    auto& log = box.addComponent<ContactRecorder>();
    // Moved by code along the road, as the cars' reach is.
    for (int frame = 0; frame < 20; ++frame) {
        box.transform().translate({0, 0, 0.1f});
        engine.step(kStep);
    }
    EXPECT_EQ(log.triggerCount("Road"), c.entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerOnMesh,
    ::testing::Values(MeshCase{"Sunk", 0.0f, 0.0f, -0.3f, false, 1},
                      MeshCase{"Resting", 0.0f, 0.0f, 0.0f, false, 1},
                      MeshCase{"Hovering", 0.0f, 0.0f, 0.3f, false, 0},
                      MeshCase{"RaisedRoad", 5.0f, 0.0f, -0.3f, false, 1},
                      MeshCase{"BelowARaisedRoad", 5.0f, 0.0f, -3.0f, false, 0},
                      MeshCase{"TiltedRoadUnder", 0.0f, 20.0f, 0.3f, false, 0},
                      MeshCase{"RoadIsTheTrigger", 0.0f, 0.0f, -0.3f, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A pickup's sphere takes the exact distance to each triangle: it enters within its radius,
// over a face, under it or past the road's edge, and not beyond.
TEST(TriggerOnMesh, ASphereEntersWithinItsRadius) {
    const struct {
        glm::vec3 centre;
        int entries;
    } cases[] = {{{0, 0.3f, 0}, 1},  {{0, 0.49f, 0}, 1}, {{0, 0.56f, 0}, 0},
                 {{4.45f, 0, 0}, 1}, {{4.56f, 0, 0}, 0}, {{0, -0.49f, 0}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y);
        Engine engine;
        World& world = engine.world();
        makeRoad(world, 0.0f, 40.0f);
        GameObject& pickup = world.createObject("Coin");
        pickup.transform().setPosition(c.centre);
        pickup.addComponent<SphereCollider>(0.5f).setTrigger(true);
        auto& log = pickup.addComponent<ContactRecorder>();
        for (int frame = 0; frame < 5; ++frame) {
            pickup.transform().translate({0, 0, 0.1f});
            engine.step(kStep);
        }
        EXPECT_EQ(log.triggerCount("Road"), c.entries);
    }
}

// A trigger that leaves the road and returns is a fresh entry each time, whichever way it leaves:
// lifted clear, off the side, or lifted only just clear (still inside the road's bounds).
TEST(TriggerOnMeshReentry, EntersAgainAfterLeaving) {
    const struct {
        const char* name;
        glm::vec3 away;
    } cases[] = {{"lifted", {0, 3, 0}}, {"aside", {8, 0, 0}}, {"just clear", {0, 0.3f, 0}}};
    for (const auto& c : cases) {
        Engine engine;
        World& world = engine.world();
        makeRoad(world, 0.0f, 40.0f);
        GameObject& box = makeBox(world, "Reach", "Reach", {0, 0.3f, 0});
        box.getComponent<BoxCollider>()->setTrigger(true);
        auto& log = box.addComponent<ContactRecorder>();
        auto ride = [&](glm::vec3 step, int frames) {
            for (int f = 0; f < frames; ++f) {
                box.transform().translate(step);
                engine.step(kStep);
            }
        };
        ride({0, 0, 0.05f}, 10);
        ride(c.away, 1);
        ride({0, 0, 0}, 10);
        ride(-c.away, 1);
        ride({0, 0, 0.05f}, 10);
        EXPECT_EQ(log.triggerCount("Road"), 2) << c.name;
    }
}

}  // namespace
}  // namespace velorun
