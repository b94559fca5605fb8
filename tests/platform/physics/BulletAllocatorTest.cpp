#include <gtest/gtest.h>

#include "platform/physics/BulletAllocator.h"
#include "platform/physics/Collider.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;

// What a race does to bodies mid-run: riders' colliders switched to triggers and back, pooled
// objects switched off and on, boxes moved through each other and falling onto the road.
// After the first round every Bullet block comes back from the free lists.
TEST(BulletAllocatorTest, BodiesTakenOutAndPutBackTakeNothingFromTheHeap) {
    ASSERT_TRUE(BulletAllocator::installed());
    Engine engine;
    World& world = engine.world();
    makeRoad(world);
    GameObject& rider = makeBox(world, "Rider", "Bike", {0.0f, 0.5f, 5.0f});
    GameObject& pooled = makeBox(world, "Pooled", "Obstacle", {0.0f, 0.5f, 8.0f});
    GameObject& crate = makeFallingBox(world, "Crate", "Box", {0.5f, 3.0f, 6.0f});
    auto round = [&] {
        rider.getComponent<Collider>()->setTrigger(true);
        stepFor(engine, 0.1f);
        pooled.setActive(false);
        rider.transform().setPosition({0.0f, 0.5f, 8.0f});
        stepFor(engine, 0.1f);
        rider.getComponent<Collider>()->setTrigger(false);
        pooled.setActive(true);
        rider.transform().setPosition({0.0f, 0.5f, 5.0f});
        crate.transform().setPosition({0.5f, 3.0f, 6.0f});
        stepFor(engine, 0.5f);
    };
    round();
    const std::uint64_t before = BulletAllocator::heapAllocations();
    for (int k = 0; k < 5; ++k) round();
    EXPECT_EQ(BulletAllocator::heapAllocations(), before);
}

}  // namespace
}  // namespace velorun
