/*
 * Checks that a static box's collider behaves by its newest state after its trigger flag, its
 * enabled state or its object's active state changes in a running world. The tests change the
 * state, drop a fresh crate with a ContactRecorder on the box and step the engine. They then read
 * both where the crate ended up and what it was told, since a collider could get one right and the
 * other wrong.
 */
#include <gtest/gtest.h>

#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;

constexpr float kRestingY = 1.0f;  // a unit crate on a slab whose top is at 0.5
constexpr float kDropY = 3.0f;
constexpr glm::vec3 kSlabSize{10.0f, 1.0f, 10.0f};
// Far enough that the moved slab, 10 wide, spans x = 25 to 35 and no longer lies under the first
// crate at x = 0.
constexpr glm::vec3 kElsewhere{30.0f, 0.0f, 0.0f};
constexpr float kBeside = 3.0f;  // clear of a crate already resting at the slab's centre

// How a slab's collider is switched after a first crate came to rest on it.
struct SwitchCase {
    const char* name;
    bool trigger;            // the flag it ends with
    bool disableAround;      // disabled while the flag changes, enabled again after
    bool moveWhileDisabled;  // code moves the object while its collider is off
};

class ColliderSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ColliderSwitch, KeepsContactsAndTriggersOfTheNewState) {
    const SwitchCase& c = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& slab = makeBox(world, "Slab", "Ground", {0, 0, 0}, kSlabSize);
    auto& slabCollider = *slab.getComponent<BoxCollider>();
    GameObject& first = makeFallingBox(world, "First", "Crate", {0, kDropY, 0});
    stepFor(engine, 1.0f);
    ASSERT_NEAR(first.transform().position().y, kRestingY, 0.05f);
    auto* physics = dynamic_cast<PhysicsWorld*>(world.physics());
    ASSERT_NE(physics, nullptr);
    // Counted with the slab and the first crate in place, so later differences come only from
    // switching the slab and adding the second crate.
    const std::size_t bodies = physics->bodyCount();

    if (c.disableAround) {
        slabCollider.setEnabled(false);
        EXPECT_FALSE(slabCollider.attached());
        // Disabling takes the body out of the physics world, so a flag or position changed
        // meanwhile has to be picked up when the collider is enabled again.
        EXPECT_EQ(physics->bodyCount(), bodies - 1);
        if (c.moveWhileDisabled) slab.transform().setPosition(kElsewhere);
    }
    slabCollider.setTrigger(c.trigger);
    if (c.disableAround) slabCollider.setEnabled(true);
    EXPECT_TRUE(slabCollider.isTrigger() == c.trigger);

    // Read after the possible move, so the second crate is dropped over the slab wherever it now
    // is.
    const glm::vec3 slabAt = slab.transform().position();
    GameObject& second =
        makeFallingBox(world, "Second", "Crate", slabAt + glm::vec3(kBeside, kDropY, 0));
    auto& recorder = second.addComponent<ContactRecorder>();
    stepFor(engine, 1.5f);
    // The one extra body is the second crate; a slab that was lost or added twice would show here.
    EXPECT_EQ(physics->bodyCount(), bodies + 1);

    if (c.trigger) {
        // A held crate rests at y = 1, so a height below 0 means it went through the slab.
        EXPECT_LT(second.transform().position().y, 0.0f);
        EXPECT_EQ(recorder.triggerCount("Ground"), 1);
        EXPECT_EQ(recorder.collisionCount("Ground"), 0);
    } else {
        EXPECT_NEAR(second.transform().position().y, kRestingY, 0.05f);
        EXPECT_EQ(recorder.collisionCount("Ground"), 1);
        EXPECT_EQ(recorder.triggerCount("Ground"), 0);
    }
    // The first crate stays only on a solid slab that is still under it.
    const bool held = !c.trigger && !c.moveWhileDisabled;
    if (held) {
        EXPECT_NEAR(first.transform().position().y, kRestingY, 0.05f);
    } else {
        // This crate had come to rest, so it must also start moving again once its support is
        // gone.
        EXPECT_LT(first.transform().position().y, 0.0f);
    }
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderSwitch,
    ::testing::Values(SwitchCase{"ToTrigger", true, false, false},
                      SwitchCase{"ToTriggerWhileDisabled", true, true, false},
                      SwitchCase{"ReEnabledSolid", false, true, false},
                      SwitchCase{"ReEnabledSolidElsewhere", false, true, true},
                      SwitchCase{"ReEnabledTriggerElsewhere", true, true, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST(ColliderSwitch, SolidAgainAfterTriggerHoldsWhatLandsNext) {
    Engine engine;
    World& world = engine.world();
    GameObject& slab = makeBox(world, "Slab", "Ground", {0, 0, 0}, kSlabSize);
    auto& slabCollider = *slab.getComponent<BoxCollider>();
    slabCollider.setTrigger(true);
    GameObject& through = makeFallingBox(world, "Through", "Crate", {0, kDropY, 0});
    auto& throughRecorder = through.addComponent<ContactRecorder>();
    stepFor(engine, 1.5f);
    EXPECT_LT(through.transform().position().y, 0.0f);
    EXPECT_EQ(throughRecorder.triggerCount("Ground"), 1);

    slabCollider.setTrigger(false);
    // Dropped from the same place as the first crate, so only the slab's flag differs between the
    // two falls.
    GameObject& held = makeFallingBox(world, "Held", "Crate", {0, kDropY, 0});
    auto& heldRecorder = held.addComponent<ContactRecorder>();
    stepFor(engine, 1.5f);
    EXPECT_NEAR(held.transform().position().y, kRestingY, 0.05f);
    EXPECT_EQ(heldRecorder.collisionCount("Ground"), 1);
}

TEST(ColliderSwitch, PooledTriggerReportsAgainAfterReactivation) {
    Engine engine;
    World& world = engine.world();
    // Its top is at y = -9.5, well below the pickup, and catches each crate after it has passed
    // through the trigger.
    makeBox(world, "Floor", "Ground", {0, -10, 0}, {40, 1, 40});
    GameObject& pickup = makeBox(world, "Pickup", "Pickup", {0, 0, 0}, {4, 1, 4});
    pickup.getComponent<BoxCollider>()->setTrigger(true);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        pickup.setActive(false);
        // The pickup stands at x = 0, 8 and 16; being 4 wide it never overlaps its last place, and
        // it stays above the floor, which ends at x = 20.
        const float x = 8.0f * static_cast<float>(round);
        pickup.transform().setPosition({x, 0, 0});
        pickup.setActive(true);
        // Each round has a new crate with its own recorder, so the expected counts stay 1 and do
        // not add up.
        GameObject& crate = makeFallingBox(world, "Crate", "Crate", {x, kDropY, 0});
        auto& recorder = crate.addComponent<ContactRecorder>();
        stepFor(engine, 2.0f);
        EXPECT_EQ(recorder.triggerCount("Pickup"), 1);
        EXPECT_EQ(recorder.collisionCount("Ground"), 1);
        world.destroy(crate);
        engine.step(kStep);
    }
}

}  // namespace
}  // namespace velorun
