/*
 * Fills a road with falling crates, one recorder on each, and checks that every crate comes to
 * rest at the right height and reports the road exactly once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/CollisionConfiguration.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;

constexpr int kColumns = 3;
constexpr float kColumnGap = 2.5f;
constexpr float kRowGap = 3.0f;
constexpr float kDropHeight = 2.0f;
constexpr float kRestingHeight = 0.5f;

// More crates touching the road at once than the pools hold: the contacts past the pools
// land, rest and report like the others.
TEST(CollisionPools, ContactsPastThePoolsBehaveAsTheOthers) {
    // The larger pool plus 30 crates outnumbers both pools, and keeps doing so if their sizes
    // change.
    const int crates =
        std::max(CollisionConfiguration::kManifoldPool, CollisionConfiguration::kAlgorithmPool) +
        kColumns * 10;
    Engine engine;
    World& world = engine.world();
    makeRoad(world);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < crates; ++i) {
        // Columns stand at x = -2.5, 0 and 2.5 and rows 3 apart from z = -190, so crate 4 is at x
        // = 0, z = -187. The gaps keep crates from landing on each other.
        const float x = kColumnGap * static_cast<float>(i % kColumns - 1);
        const float z = -190.0f + kRowGap * static_cast<float>(i / kColumns);
        GameObject& crate =
            makeFallingBox(world, "Crate" + std::to_string(i), "Crate", {x, kDropHeight, z});
        crate.addComponent<ContactRecorder>();
        boxes.push_back(&crate);
    }
    stepFor(engine, 1.5f);
    for (const GameObject* crate : boxes) {
        EXPECT_NEAR(crate->transform().position().y, kRestingHeight, 0.05f) << crate->name();
        EXPECT_EQ(crate->getComponent<ContactRecorder>()->collisionCount("Road"), 1)
            << crate->name();
    }
}

}  // namespace
}  // namespace velorun
