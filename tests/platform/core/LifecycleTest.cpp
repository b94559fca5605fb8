/*
 * Checks when component hooks run and when objects leave the world. A test attaches probes that
 * write each hook into a journal as name:hook, drives frames with step, and compares the journal
 * or the probe's counters. Outside a scene build, awake and enable run as soon as the object is
 * active along with its parents, while start and update wait for a frame. Destroyed objects vanish
 * from lookups at once but are released when the frame ends.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/World.h"
#include "support/Probe.h"

namespace velorun {
namespace {

using test::Probe;
using Journal = std::vector<std::string>;

constexpr float kFrame = 0.02f;

TEST(Lifecycle, SceneBuildAwakesEverythingBeforeAnyStart) {
    Journal j;  // outlives the engine, which still reports while it tears down
    Engine engine;
    engine.scenes().add(1, "Race", [&](Engine& e) {
        auto& a = e.world().createObject("A");
        a.addComponent<Probe>(&j, "a");
        // Marks how far the builder has got, so the journal shows that no awake ran between the
        // two objects although a's component was already attached.
        j.push_back("built-a");
        auto& b = e.world().createObject("B");
        b.addComponent<Probe>(&j, "b");
        j.push_back("built-b");
    });
    ASSERT_TRUE(engine.loadSceneNow("Race"));
    engine.step(kFrame);
    // The hooks held back during the build run object by object, awake then enable, for a before
    // b. The starts follow as a separate pass once a frame runs.
    Journal expected{"built-a", "built-b",  "a:awake", "a:enable",
                     "b:awake", "b:enable", "a:start", "b:start"};
    EXPECT_EQ(j, expected);
}

TEST(Lifecycle, StartRunsOnceBeforeFirstUpdateAndOnlyWhenActive) {
    Journal j;  // outlives the engine, which still reports while it tears down
    Engine engine;
    auto& o = engine.world().createObject("O");
    auto& p = o.addComponent<Probe>(&j, "p");
    p.logUpdates = true;
    // The probe was awoken and enabled when it was added, so this logs a disable, and the frame
    // below neither starts nor updates it.
    o.setActive(false);
    engine.step(kFrame);
    EXPECT_EQ(p.updates, 0);
    EXPECT_FALSE(p.started());
    o.setActive(true);
    engine.step(kFrame);
    engine.step(kFrame);
    // Two enables but one awake and one start: switching the object back on repeats only the
    // enable. The start comes ahead of the first update, and the two active frames give two
    // updates.
    Journal expected{"p:awake", "p:enable", "p:disable", "p:enable",
                     "p:start", "p:update", "p:update"};
    EXPECT_EQ(j, expected);
}

TEST(Lifecycle, InactiveParentHoldsBackAwakeOfChildren) {
    Journal j;  // outlives the engine, which still reports while it tears down
    Engine engine;
    auto& parent = engine.world().createObject("Parent");
    parent.setActive(false);
    auto& child = engine.world().createObject("Child", &parent);
    // The child itself is on, but its parent is not, so adding the probe logs nothing. Switching
    // the parent on reaches the child at once, with no frame in between.
    child.addComponent<Probe>(&j, "c");
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"c:awake", "c:enable"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButKeepsObjectAlive) {
    Engine engine;
    auto& o = engine.world().createObject("O");
    auto& p = o.addComponent<Probe>();
    engine.step(kFrame);
    p.setEnabled(false);
    engine.step(kFrame);
    // The first frame gave the one update and the disabled frame added none; after enabling, the
    // count goes on from 1 to 2.
    EXPECT_EQ(p.updates, 1);
    p.setEnabled(true);
    engine.step(kFrame);
    EXPECT_EQ(p.updates, 2);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
    Journal j;  // outlives the engine, which still reports while it tears down
    Engine engine;
    auto& o = engine.world().createObject("Gone");
    auto& child = engine.world().createObject("Child", &o);
    child.addComponent<Probe>(&j, "c");
    Handle h = o.handle();
    engine.step(kFrame);
    engine.world().destroy(o);
    EXPECT_EQ(engine.world().find("Gone"), nullptr);  // already invisible to finds
    EXPECT_EQ(engine.world().resolve(h), nullptr);
    engine.step(kFrame);
    // Only the parent was destroyed. The child's probe goes with it, and its destroy hook is the
    // last entry the frame writes.
    EXPECT_EQ(j.back(), "c:destroy");
    // The freed slot is reused with a new generation.
    auto& fresh = engine.world().createObject("Fresh");
    EXPECT_EQ(engine.world().resolve(h), nullptr);
    EXPECT_EQ(engine.world().resolve(fresh.handle()), &fresh);
}

TEST(Lifecycle, DestroyingChildThenParentInOneFrameReleasesBoth) {
    Engine engine;
    auto& parent = engine.world().createObject("P");
    auto& child = engine.world().createObject("C", &parent);
    std::size_t before = engine.world().objectCount();
    // The child is due for release twice over, by its own destroy and through its parent. The
    // count must still fall by exactly 2, so the child may not be released or counted again.
    engine.world().destroy(child);
    engine.world().destroy(parent);
    engine.step(kFrame);
    EXPECT_EQ(engine.world().objectCount(), before - 2);
}

TEST(Lifecycle, FixedStepsFollowScaledTimeWithRemainder) {
    Engine engine;
    auto& p = engine.world().createObject("O").addComponent<Probe>();
    for (int i = 0; i < 60; ++i) engine.step(1.0f / 60.0f);  // one second
    // One second in fixed steps of 0.02 s makes 50. A frame of 1/60 s is shorter than a step, so
    // unused time has to carry over to the next frame. The tolerance of 1 allows for rounding in
    // the summed floats.
    EXPECT_NEAR(p.fixedUpdates, 50, 1);
    engine.time().setTimeScale(0.0001f);  // paused
    for (int i = 0; i < 60; ++i) engine.step(1.0f / 60.0f);
    // At this scale 60 frames add only 0.0001 s of game time, so at most one more step can fall
    // due from the remainder.
    EXPECT_NEAR(p.fixedUpdates, 50, 1);
    EXPECT_EQ(p.updates, 120);  // frames still run while paused
}

// Adds another component from its own awake, as some set-up code does.
class Spawner : public ComponentOf<Spawner> {
  public:
    void awake() override {
        for (int i = 0; i < 8; ++i) gameObject().addComponent<Probe>();
    }
};

TEST(Lifecycle, ComponentsAddedWhileAnObjectIsSwitchedOnAreSafe) {
    Engine engine;
    auto& o = engine.world().createObject("O");
    o.setActive(false);
    o.addComponent<Spawner>();
    o.setActive(true);  // awake runs now and grows the component list under the loop
    std::vector<Probe*> probes;
    o.getComponents(probes);
    EXPECT_EQ(probes.size(), 8u);
    engine.step(kFrame);
    // Probes added in the middle of the awake pass take part in the next frame like the others:
    // each is updated once, neither missed nor run twice.
    for (Probe* p : probes) EXPECT_EQ(p->updates, 1);
}

TEST(Lifecycle, ActivatingAParentLeavesChildrenThatAreOffAsleep) {
    std::vector<std::string> j;
    Engine engine;
    auto& parent = engine.world().createObject("Parent");
    auto& child = engine.world().createObject("Child", &parent);
    // The child is off in its own right, so switching the parent off and on again must not wake
    // it; not even its awake may be logged.
    child.setActive(false);
    child.addComponent<Probe>(&j, "c");
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

}  // namespace
}  // namespace velorun
