/*
 * Checks copying object trees, switching scenes and finding objects. Instantiate copies a template
 * with its children and components, then lets components re-point their references through a
 * CloneMap. Scenes are builder functions registered under an index and a name; loadSceneNow
 * switches at once, while loadScene waits for the end of the next step. Objects marked with
 * dontDestroyOnLoad stay through a switch, and other objects of the old scene go.
 */
#include <gtest/gtest.h>

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/World.h"
#include "support/Probe.h"

namespace velorun {
namespace {

using test::Probe;
using Journal = std::vector<std::string>;

// Points at another object of its tree, to check copies re-point into the copy.
class Pointer : public ComponentOf<Pointer> {
  public:
    GameObject* target = nullptr;
    Probe* probe = nullptr;
    // Runs on the copy, whose fields still hold the template's pointers. A pointer into the copied
    // tree is exchanged for its counterpart, and one that leads outside comes back unchanged.
    void remap(const CloneMap& map) override {
        target = map.map(target);
        probe = map.mapComponent(probe);
    }
};

TEST(Instantiate, CopiesTreeWithTuningValuesAndRemapsInnerReferences) {
    Engine engine;
    World& w = engine.world();
    auto& tpl = w.createObject("Rival");
    tpl.setTag("Enemy");
    tpl.transform().setLocalPosition({1, 2, 3});
    auto& wheel = w.createObject("Wheel", &tpl);
    auto& probe = wheel.addComponent<Probe>();
    probe.tuning = 42;
    auto& ptr = tpl.addComponent<Pointer>();
    ptr.target = &wheel;
    ptr.probe = &probe;
    auto& outside = w.createObject("Outside");

    GameObject& copy = w.instantiate(tpl, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    // Only the root gets the "(Clone)" suffix; the wheel below keeps its plain name. The position
    // passed in also replaces the template's own (1, 2, 3).
    EXPECT_EQ(copy.name(), "Rival(Clone)");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.transform().position(), glm::vec3(10, 0, 0));
    ASSERT_EQ(copy.transform().childCount(), 1u);
    // Reached through the copy's own transform, because the template's wheel has the same name and
    // a find could return that one.
    GameObject& copiedWheel = copy.transform().child(0).gameObject();
    EXPECT_EQ(copiedWheel.name(), "Wheel");
    auto* copiedProbe = copiedWheel.getComponent<Probe>();
    ASSERT_NE(copiedProbe, nullptr);
    EXPECT_NE(copiedProbe, &probe);
    EXPECT_EQ(copiedProbe->tuning, 42);
    auto* copiedPtr = copy.getComponent<Pointer>();
    EXPECT_EQ(copiedPtr->target, &copiedWheel);
    EXPECT_EQ(copiedPtr->probe, copiedProbe);
    // References outside the tree stay as they are.
    ptr.target = &outside;
    EXPECT_EQ(w.instantiate(tpl).getComponent<Pointer>()->target, &outside);
}

TEST(Instantiate, CopyOfAnInactiveTemplateStaysAsleepUntilActivated) {
    Journal j;  // outlives the engine, which still reports while it tears down
    Engine engine;
    auto& tpl = engine.world().createObject("Pool");
    tpl.addComponent<Probe>(&j, "t");
    tpl.setActive(false);
    // Drops what the template's own probe logged when it was added and switched off, so later
    // entries can only come from the copy.
    j.clear();
    GameObject& copy = engine.world().instantiate(tpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(j.empty());
    copy.setActive(true);
    // The copy carries the probe's journal and name, hence the "t". It does not inherit having
    // been awake: it gets its own awake although the template had one before.
    EXPECT_EQ(j, (Journal{"t:awake", "t:enable"}));
}

class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().add(0, "Menu", [this](Engine& e) {
            // Built anew on each menu load, without looking for a keeper that is already there, so
            // keepers add up over repeated loads.
            auto& keeper = e.world().createObject("Keeper");
            keeper.addComponent<Probe>(&journal, "keeper");
            keeper.dontDestroyOnLoad();
            e.world().createObject("MenuThing").addComponent<Probe>(&journal, "menu");
        });
        engine.scenes().add(1, "Race", [this](Engine& e) {
            e.world().createObject("RaceThing").addComponent<Probe>(&journal, "race");
        });
    }
    Journal journal;  // outlives the engine
    Engine engine;
};

TEST_F(SceneFixture, LoadTakesEffectAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine.loadSceneNow(0));
    engine.step(0.02f);
    // Only a request: it returns true because the scene is known, and the step below carries out
    // the switch.
    ASSERT_TRUE(engine.loadScene("Race"));
    EXPECT_NE(engine.world().find("MenuThing"), nullptr);  // still there this frame
    engine.step(0.02f);
    EXPECT_EQ(engine.sceneName(), "Race");
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_EQ(engine.world().find("MenuThing"), nullptr);
    EXPECT_NE(engine.world().find("RaceThing"), nullptr);
    EXPECT_NE(engine.world().find("Keeper"), nullptr);
}

TEST_F(SceneFixture, ObjectsMarkedToSurviveKeepTheirStateAcrossLoads) {
    engine.loadSceneNow(0);
    engine.step(0.02f);
    GameObject* keeper = engine.world().find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // A handle as well as the pointer, so the check covers identity: after the load it must still
    // resolve to the same object, not to a rebuilt one.
    Handle h = keeper->handle();
    engine.loadSceneNow(1);
    engine.step(0.02f);
    EXPECT_EQ(engine.world().resolve(h), keeper);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper:destroy"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "menu:destroy"), 1);
}

TEST_F(SceneFixture, UnknownSceneIsRefusedAndNothingChanges) {
    engine.loadSceneNow(0);
    EXPECT_FALSE(engine.loadScene(7));
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    // A refused load must leave no request behind, which would show as a switch at the end of this
    // frame.
    engine.step(0.02f);
    EXPECT_EQ(engine.sceneName(), "Menu");
}

TEST_F(SceneFixture, ManySwitchesLeaveOnlyTheCurrentSceneAndTheKeepers) {
    engine.loadSceneNow(0);
    engine.loadSceneNow(1);
    std::size_t raceObjects = engine.world().objectCount();
    for (int i = 0; i < 200; ++i) {
        // Even i loads the menu, 100 times in all, and the last pass, i = 199, loads the race. The
        // end state is thus the scene counted above, and only keepers can make a difference.
        engine.loadScene(i % 2 == 0 ? 0 : 1);
        engine.step(0.02f);
    }
    // Each menu load adds one more keeper (the menu makes one every time it starts).
    EXPECT_EQ(engine.world().objectCount(), raceObjects + 100);
}

TEST(Find, ByNameAndTagSkipInactiveAndDestroyed) {
    Engine engine;
    World& w = engine.world();
    auto& a = w.createObject("Player");
    a.setTag("Player");
    auto& b = w.createObject("Car");
    b.setTag("Car");
    auto& c = w.createObject("Car");
    c.setTag("Car");
    // The second car differs from the first only in being off, so the single match below shows
    // that the tag search passes over it.
    c.setActive(false);
    EXPECT_EQ(w.find("Player"), &a);
    EXPECT_EQ(w.findWithTag("Car"), &b);
    std::vector<GameObject*> cars;
    w.findAllWithTag("Car", cars);
    EXPECT_EQ(cars.size(), 1u);
    EXPECT_EQ(w.findIncludingInactive("Car"), &b);
    w.destroy(b);
    // No frame has run since the destroy, so b is hidden at once, and c is still off; nothing is
    // left to match.
    EXPECT_EQ(w.findWithTag("Car"), nullptr);
}

}  // namespace
}  // namespace velorun
