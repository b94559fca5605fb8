/*
 * Checks that colliders and rigidbodies outlive, leave or rejoin the physics world properly when
 * scenes, objects or the physics itself go away during a run. Scenes are plain builder functions
 * which the engine calls on a load, and each test then steps the engine in simulated seconds and
 * reads back resting heights, attachment and body counts. Resting heights are the top of the
 * ground plus half the size of what lies on it, so a wrong height means a lost or stale body.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;

// Asks for the next scene from inside a trigger handler, as a finish line would.
class LoadOnEntry : public ComponentOf<LoadOnEntry> {
  public:
    void onTriggerEnter(Collider&) override { engine().loadScene(1); }
};

// Five riders a metre apart start with their feet at y = 3, and the finish trigger's top is at y =
// 2. Under Earth gravity they enter it after about 0.45 s, so how long a test steps decides
// whether the scene change is asked for.
void buildRace(Engine& engine) {
    World& world = engine.world();
    makeRoad(world, 4.0f);
    for (int i = 0; i < 5; ++i) {
        GameObject& rider = world.createObject("Rider");
        rider.setTag("Bike");
        rider.transform().setPosition({i - 2.0f, 3.0f, 0});
        rider.addComponent<CapsuleCollider>(0.3f, 1.8f).setCenter({0, 0.9f, 0});
        rider.addComponent<Rigidbody>().freezeRotation();
        rider.addComponent<ContactRecorder>();
    }
    GameObject& finish = makeBox(world, "Finish", "Finish", {0, 1, 0}, {8, 2, 2});
    finish.getComponent<BoxCollider>()->setTrigger(true);
    finish.addComponent<LoadOnEntry>();
}

void buildMenu(Engine& engine) {
    World& world = engine.world();
    makeBox(world, "Floor", "Ground", {0, -20, 0}, {50, 1, 50});
    makeFallingBox(world, "Crate", "Crate", {0, -17, 0});
}

TEST(PhysicsLifetime, SceneLoadReleasesTheOldWorldAndBuildsTheNext) {
    Engine engine;
    engine.scenes().add(0, "Race", buildRace);
    engine.scenes().add(1, "Menu", buildMenu);
    ASSERT_TRUE(engine.loadSceneNow(0));
    // Placed at x = 10, beside the road and clear of the finish, so it is still falling when the
    // scene changes.
    GameObject& kept = makeFallingBox(engine.world(), "Kept", "Player", {10, 5, 0});
    kept.dontDestroyOnLoad();

    // The riders drop into the finish, whose handler asks for the menu.
    stepFor(engine, 1.0f);
    EXPECT_EQ(engine.sceneName(), "Menu");
    World& world = engine.world();
    EXPECT_EQ(world.find("Rider"), nullptr);
    EXPECT_EQ(world.find("Road"), nullptr);

    stepFor(engine, 2.0f);
    auto* physics = dynamic_cast<PhysicsWorld*>(world.physics());
    ASSERT_NE(physics, nullptr);
    EXPECT_NEAR(world.find("Crate")->transform().position().y, -19.0f, 0.05f);
    // Kept across the load, it joined the new scene's physics and fell onto its floor.
    EXPECT_TRUE(kept.getComponent<Rigidbody>()->attached());
    // The menu's floor has its top at -19.5, and half of a 1 m box on it gives -19.
    EXPECT_NEAR(kept.transform().position().y, -19.0f, 0.05f);
    // The floor, the crate and the kept box: a higher count would mean race bodies had survived
    // the load.
    EXPECT_EQ(physics->bodyCount(), 3u);

    ASSERT_TRUE(engine.loadSceneNow(0));
    stepFor(engine, 0.5f);
}

TEST(PhysicsLifetime, PhysicsGoingFirstLeavesCollidersSafe) {
    Engine engine;
    World& world = engine.world();
    GameObject& crate = makeFallingBox(world, "Crate", "Crate", {0, 3, 0});
    GameObject& ground = makeBox(world, "Ground", "Ground", {0, 0, 0}, {10, 1, 10});
    stepFor(engine, 0.5f);

    // Takes physics away while a collider and a body are still attached, so both must drop their
    // link to it.
    world.setPhysics(nullptr);
    EXPECT_FALSE(crate.getComponent<BoxCollider>()->attached());
    EXPECT_FALSE(crate.getComponent<Rigidbody>()->attached());
    stepFor(engine, 0.5f);
    // Switching off a collider and destroying its neighbour must both cope with having no physics
    // world to leave.
    crate.getComponent<BoxCollider>()->setEnabled(false);
    world.destroy(ground);
    stepFor(engine, 0.1f);

    // A collider switched on again brings physics back and takes the others along.
    GameObject& floor = makeBox(world, "Floor", "Ground", {0, -5, 0}, {10, 1, 10});
    crate.getComponent<BoxCollider>()->setEnabled(true);
    stepFor(engine, 3.0f);
    EXPECT_TRUE(floor.getComponent<BoxCollider>()->attached());
    EXPECT_NEAR(crate.transform().position().y, -4.0f, 0.05f);
}

TEST(PhysicsLifetime, CopiesOfATemplateSimulateOnTheirOwn) {
    Engine engine;
    World& world = engine.world();
    makeBox(world, "Ground", "Ground", {0, 0, 0}, {20, 1, 20});
    // The template overlaps the ground, but it is switched off before the first step, so nothing
    // pushes it out.
    GameObject& original = makeFallingBox(world, "Bike", "Bike", {0, 0, 0});
    original.getComponent<Rigidbody>()->setMass(3.0f);
    original.setActive(false);

    GameObject& a = world.instantiate(original, {-3, 4, 0}, glm::quat(1, 0, 0, 0));
    GameObject& b = world.instantiate(original, {3, 2, 0}, glm::quat(1, 0, 0, 0));
    a.setActive(true);
    b.setActive(true);
    stepFor(engine, 3.0f);

    EXPECT_NEAR(a.transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(b.transform().position().y, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(a.getComponent<Rigidbody>()->mass(), 3.0f);
    EXPECT_EQ(original.transform().position(), glm::vec3(0.0f));
    EXPECT_FALSE(original.getComponent<Rigidbody>()->attached());
}

TEST(PhysicsLifetime, DestroyingEverythingMidSceneThenSteppingIsSafe) {
    Engine engine;
    World& world = engine.world();
    buildRace(engine);
    // Stops before the riders reach the finish, as 0.3 s drops them only about 0.44 m.
    stepFor(engine, 0.3f);
    // Pointers are gathered first, so that destroying does not change the world's list while it is
    // being walked. The list may hold null slots.
    std::vector<GameObject*> all;
    for (GameObject* o : world.objects()) {
        if (o) all.push_back(o);
    }
    for (GameObject* o : all) world.destroy(*o);
    stepFor(engine, 0.5f);
    EXPECT_EQ(PhysicsWorld::of(world).bodyCount(), 0u);
}

TEST(PhysicsLifetime, BadShapeValuesFallBackToSafeOnes) {
    Engine engine;
    World& world = engine.world();
    GameObject& ground = makeBox(world, "Ground", "Ground", {0, 0, 0}, {-10, 1, 10});
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition({0, 3, 0});
    // A radius of -0.5 counts as 0.5, so the ball rests at 0.5 + 0.5 = 1 on the ground, whose
    // width of -10 likewise counts as 10.
    ball.addComponent<SphereCollider>(-0.5f);
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setMass(-1.0f);
    rb.setMass(std::numeric_limits<float>::quiet_NaN());
    // One collider has a mesh without triangles and the other has no mesh at all; both must still
    // attach.
    auto& empty = world.createObject("Empty").addComponent<MeshCollider>(std::make_shared<Mesh>());
    auto& none = world.createObject("None").addComponent<MeshCollider>();
    stepFor(engine, 2.0f);

    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "negative sizes read as sizes";
    EXPECT_TRUE(empty.attached());
    EXPECT_TRUE(none.attached());
    EXPECT_TRUE(ground.getComponent<BoxCollider>()->attached());
}

}  // namespace
}  // namespace velorun
