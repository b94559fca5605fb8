#include <gtest/gtest.h>

#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;

constexpr glm::vec3 kSlabSize{10.0f, 1.0f, 10.0f};
constexpr glm::vec3 kPoolCorner{-40.0f, -20.0f, 0.0f};  // where a pool keeps its copies
constexpr glm::vec3 kPlaced{25.0f, 0.0f, 5.0f};
constexpr float kDropHeight = 3.0f;

// What changes on a pooled slab, prepared while switched off, before it is switched on.
struct PreparedCase {
    const char* name;
    bool trigger;      // flipped to a trigger while off
    float thickness;   // its scale on Y while off (1 unchanged)
    float crateRests;  // height the crate comes to rest at, or below 0 when it falls through
};

class PreparedBody : public ::testing::TestWithParam<PreparedCase> {};

TEST_P(PreparedBody, BehavesAsABodyBuiltWhenSwitchedOn) {
    const PreparedCase& c = GetParam();
    Engine engine;
    World& world = engine.world();
    // Made as a pool makes its copies: built switched off, so no collider registers.
    world.beginBuild();
    GameObject& slab = makeBox(world, "Slab", "Ground", kPoolCorner, kSlabSize);
    slab.setActive(false);
    world.endBuild();
    auto& physics = PhysicsWorld::of(world);
    physics.prepare(slab);
    engine.step(kStep);
    const std::size_t bodies = physics.bodyCount();

    slab.transform().setPosition(kPlaced);
    slab.transform().setLocalScale({1.0f, c.thickness, 1.0f});
    slab.getComponent<BoxCollider>()->setTrigger(c.trigger);
    slab.setActive(true);
    GameObject& crate =
        makeFallingBox(world, "Crate", "Crate", kPlaced + glm::vec3(0, kDropHeight, 0));
    auto& log = crate.addComponent<ContactRecorder>();
    stepFor(engine, 1.5f);

    EXPECT_EQ(physics.bodyCount(), bodies + 2);
    if (c.crateRests < 0.0f) {
        EXPECT_LT(crate.transform().position().y, 0.0f);
        EXPECT_EQ(log.triggerCount("Ground"), 1);
    } else {
        EXPECT_NEAR(crate.transform().position().y, c.crateRests, 0.05f);
        EXPECT_EQ(log.collisionCount("Ground"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PreparedBody,
                         ::testing::Values(PreparedCase{"Moved", false, 1.0f, 1.0f},
                                           PreparedCase{"MadeATrigger", true, 1.0f, -1.0f},
                                           PreparedCase{"Thickened", false, 2.0f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreparedBodyInWorld, LeavesCollidersAlreadyInTheWorldAlone) {
    Engine engine;
    World& world = engine.world();
    GameObject& slab = makeBox(world, "Slab", "Ground", {0, 0, 0}, kSlabSize);
    engine.step(kStep);
    auto& physics = PhysicsWorld::of(world);
    const std::size_t bodies = physics.bodyCount();
    physics.prepare(slab);
    slab.setActive(false);
    slab.setActive(true);
    engine.step(kStep);
    EXPECT_EQ(physics.bodyCount(), bodies);
    EXPECT_TRUE(slab.getComponent<BoxCollider>()->attached());
}

// A pooled crate with a Rigidbody, taken from the pool, put back and taken again: each time it
// falls and lands as a crate built fresh would, with whatever changed while it was off.
struct CrateCase {
    const char* name;
    void (*whileOff)(GameObject& crate);
    float restsAt;
};

class PooledCrate : public ::testing::TestWithParam<CrateCase> {};

TEST_P(PooledCrate, LandsAsAFreshlyBuiltCrate) {
    const CrateCase& c = GetParam();
    Engine engine;
    World& world = engine.world();
    makeBox(world, "Slab", "Ground", {0, 0, 0}, kSlabSize);  // top at 0.5
    world.beginBuild();
    GameObject& crate = makeFallingBox(world, "Crate", "Crate", kPoolCorner);
    crate.setActive(false);
    world.endBuild();
    auto& physics = PhysicsWorld::of(world);
    physics.prepare(crate);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use == 0 ? "first use" : "second use");
        c.whileOff(crate);
        crate.transform().setPositionAndRotation({0, kDropHeight, 0}, glm::quat(1, 0, 0, 0));
        crate.setActive(true);
        stepFor(engine, 1.5f);
        EXPECT_NEAR(crate.transform().position().y, c.restsAt, 0.05f);
        // Back to the pool mid-air and falling, as a spawner recycles.
        crate.transform().setPosition({0, kDropHeight + 2.0f, 0});
        stepFor(engine, 0.2f);
        crate.setActive(false);
        crate.transform().setPosition(kPoolCorner);
        engine.step(kStep);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PooledCrate,
    ::testing::Values(
        CrateCase{"Unchanged", [](GameObject&) {}, 1.0f},
        CrateCase{"Resized",
                  [](GameObject& o) { o.getComponent<BoxCollider>()->setSize(glm::vec3(2.0f)); },
                  1.5f},
        CrateCase{"Scaled", [](GameObject& o) { o.transform().setLocalScale(glm::vec3(2.0f)); },
                  1.5f},
        CrateCase{"MadeKinematic",
                  [](GameObject& o) { o.getComponent<Rigidbody>()->setKinematic(true); },
                  kDropHeight}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorun
