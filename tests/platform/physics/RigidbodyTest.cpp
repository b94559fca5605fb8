/*
 * Checks how a Rigidbody moves and how its settings act: resting, kinematic mode, forces, drag,
 * frozen rotation, compound shapes and being moved by code. Each test builds a small world, sets
 * the body up, steps the engine and compares velocity or position with a value worked out by hand.
 * Gravity is switched off where it would blur that value. ContactRecorder components log the
 * collisions, which shows that a lasting contact is reported once and under the right collider.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;

enum class Shape { Box, Sphere, Capsule };

// The rest height follows from where the shape sits on its object. The box and the sphere are
// centred on the origin and reach 0.5 below it, while the capsule is raised by half its height,
// which puts the origin at its feet.
struct RestCase {
    const char* name;
    Shape shape;
    float restHeight;  // of the object's origin above a flat road at y = 0
};

class DroppedOnRoad : public ::testing::TestWithParam<RestCase> {};

TEST_P(DroppedOnRoad, ComesToRestOnTheTriangleMesh) {
    Engine engine;
    World& world = engine.world();
    makeRoad(world);
    GameObject& body = world.createObject("Body");
    // Away from the centre line, so the body lands on the face of the mesh at no special spot.
    body.transform().setPosition({0.3f, 3.0f, 1.7f});
    switch (GetParam().shape) {
        case Shape::Box:
            body.addComponent<BoxCollider>(glm::vec3(1.0f));
            break;
        case Shape::Sphere:
            body.addComponent<SphereCollider>(0.5f);
            break;
        case Shape::Capsule:
            body.addComponent<CapsuleCollider>(0.3f, 1.8f).setCenter({0, 0.9f, 0});
            break;
    }
    auto& rb = body.addComponent<Rigidbody>();
    // Keeps the shape upright. A capsule that toppled would no longer have its origin at road
    // height.
    rb.freezeRotation();
    auto& log = body.addComponent<ContactRecorder>();

    // The fall takes well under a second, and the rest of the time lets the body settle below the
    // speed limit checked next.
    stepFor(engine, 4.0f);

    EXPECT_NEAR(body.transform().position().y, GetParam().restHeight, 0.03f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_EQ(log.collisionCount("Road"), 1) << "resting on the road is one contact";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DroppedOnRoad,
                         ::testing::Values(RestCase{"Box", Shape::Box, 0.5f},
                                           RestCase{"Sphere", Shape::Sphere, 0.5f},
                                           RestCase{"Capsule", Shape::Capsule, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, KinematicBodyIgnoresGravityAndFallsOnceDynamic) {
    Engine engine;
    World& world = engine.world();
    GameObject& body = makeFallingBox(world, "Bike", "Bike", {0, 5, 0});
    auto& rb = *body.getComponent<Rigidbody>();
    rb.setKinematic(true);

    stepFor(engine, 2.0f);
    EXPECT_FLOAT_EQ(body.transform().position().y, 5.0f);

    rb.setKinematic(false);
    stepFor(engine, 0.5f);
    // Half a second of free fall covers about 1.2 m and reaches about 4.9 m/s, so both limits
    // leave a little room.
    EXPECT_LT(body.transform().position().y, 4.0f);
    EXPECT_LT(rb.velocity().y, -4.0f);

    // Kinematic again: it stops where it is and later turns dynamic from rest.
    rb.setKinematic(true);
    const float held = body.transform().position().y;
    stepFor(engine, 1.0f);
    EXPECT_FLOAT_EQ(body.transform().position().y, held);
    rb.setKinematic(false);
    engine.step(kStep);
    // One step from rest gives exactly one step's worth of gravity. Speed left over from the
    // earlier fall would show up here.
    EXPECT_NEAR(rb.velocity().y, -PhysicsWorld::kGravity * kStep, 0.01f);
}

TEST(Rigidbody, KinematicBodyMovedByCodePushesWithItsSpeed) {
    Engine engine;
    World& world = engine.world();
    GameObject& car = makeBox(world, "Car", "Car", {-3, 0, 0}, {2, 1, 1});
    car.addComponent<Rigidbody>().setKinematic(true);
    GameObject& crate = makeFallingBox(world, "Crate", "Crate", {0, 0, 0});
    auto& rb = *crate.getComponent<Rigidbody>();
    // Nothing lies underneath, so without this the crate would drop out of the car's path.
    rb.setUseGravity(false);
    auto& log = crate.addComponent<ContactRecorder>();

    for (int frame = 0; frame < 50; ++frame) {
        // The car is given no velocity. The physics has to derive 5 m/s from the distance moved in
        // each step, and the 1.5 m gap to the crate closes after 0.3 s.
        car.transform().translate({5.0f * kStep, 0, 0});
        engine.step(kStep);
    }

    EXPECT_NEAR(rb.velocity().x, 5.0f, 0.5f);
    ASSERT_EQ(log.collisions.size(), 1u);
    // Seen from the crate, which was at rest: its own 0 minus the car's 5 gives -5.
    EXPECT_NEAR(log.collisions[0].relativeVelocity.x, -5.0f, 0.5f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 amount;
    bool builtFirst;  // the Bullet body exists before the force is added
    float expectedSpeed;
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirRule) {
    const ForceCase& param = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& body = makeFallingBox(world, "Bike", "Bike", {0, 0, 0});
    auto& rb = *body.getComponent<Rigidbody>();
    // A mass other than 1 separates the modes that divide by mass from those that do not.
    rb.setMass(2.0f);
    rb.setUseGravity(false);
    // Without this step there is no body yet, so the force has to be held until one is built and
    // must not be lost.
    if (param.builtFirst) engine.step(kStep);

    rb.addForce(param.amount, param.mode);
    engine.step(kStep);
    EXPECT_NEAR(rb.velocity().x, param.expectedSpeed, 1e-3f);
    // Forces last one step; the body then coasts.
    engine.step(kStep);
    // A force that was applied again on the second step would double the speed.
    EXPECT_NEAR(rb.velocity().x, param.expectedSpeed, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
}

// With a mass of 2, an impulse of 10 gives 10 / 2 = 5, while a velocity change of 3 stays 3. A
// force of 100 and an acceleration of 50 end at the same speed, since 100 / 2 = 50, each
// multiplied by one step's time.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(
        ForceCase{"Impulse", ForceMode::Impulse, {10, 0, 0}, true, 5.0f},
        ForceCase{"ImpulseBeforeBuilt", ForceMode::Impulse, {10, 0, 0}, false, 5.0f},
        ForceCase{"VelocityChange", ForceMode::VelocityChange, {3, 0, 0}, true, 3.0f},
        ForceCase{"Force", ForceMode::Force, {100, 0, 0}, true, 100.0f / 2.0f * kStep},
        ForceCase{"ForceBeforeBuilt", ForceMode::Force, {100, 0, 0}, false, 100.0f / 2.0f * kStep},
        ForceCase{"Acceleration", ForceMode::Acceleration, {50, 0, 0}, true, 50.0f * kStep}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, KinematicBodyIgnoresForces) {
    Engine engine;
    GameObject& body = makeFallingBox(engine.world(), "Bike", "Bike", {0, 0, 0});
    auto& rb = *body.getComponent<Rigidbody>();
    rb.setKinematic(true);
    rb.addForce({10, 0, 0}, ForceMode::Impulse);
    stepFor(engine, 0.2f);
    // Gravity is still on here, so an unmoved body shows that kinematic mode ignores both it and
    // the impulse.
    EXPECT_EQ(body.transform().position(), glm::vec3(0.0f));
}

TEST(Rigidbody, DragSlowsTheBodyExponentially) {
    Engine engine;
    GameObject& body = makeFallingBox(engine.world(), "Bike", "Bike", {0, 0, 0});
    auto& rb = *body.getComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setDrag(1.0f);
    rb.setVelocity({5, 0, 0});
    stepFor(engine, 1.0f);
    // With a drag of 1, one second leaves 5 / e, about 1.84. The tolerance allows for the decay
    // being worked out in steps.
    EXPECT_NEAR(rb.velocity().x, 5.0f * std::exp(-1.0f), 0.05f);
}

struct SettingCase {
    const char* name;
    // Makes one change to a body that is already moving. Lambdas without captures convert to this
    // plain function pointer.
    void (*change)(Rigidbody&);
};

class SettingChangedInFlight : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingChangedInFlight, KeepsTheBodyMoving) {
    Engine engine;
    GameObject& body = makeFallingBox(engine.world(), "Bike", "Bike", {0, 0, 0});
    auto& rb = *body.getComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({5, 0, 0});
    stepFor(engine, 0.2f);

    GetParam().change(rb);
    stepFor(engine, 0.2f);

    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-3f);
    // Two spells of 0.2 s at 5 m/s cover 2 m. If the change had stopped the body or sent it back
    // to its start, it would be at 1 m.
    EXPECT_NEAR(body.transform().position().x, 2.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingChangedInFlight,
    ::testing::Values(
        SettingCase{"Mass", [](Rigidbody& rb) { rb.setMass(3.0f); }},
        SettingCase{"Freeze", [](Rigidbody& rb) { rb.freezeRotation(); }},
        SettingCase{"ColliderSize",
                    [](Rigidbody& rb) {
                        rb.gameObject().getComponent<BoxCollider>()->setSize({2, 1, 1});
                    }},
        SettingCase{"SecondCollider",
                    [](Rigidbody& rb) { rb.gameObject().addComponent<SphereCollider>(0.4f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, SpinsAboutTheCentreOfItsCollider) {
    Engine engine;
    GameObject& body = engine.world().createObject("Flag");
    body.addComponent<BoxCollider>(glm::vec3(0.2f, 2.0f, 0.2f)).setCenter({0, 1, 0});
    auto& rb = body.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // Any damping would leave the turn short of the quarter circle that the checks expect after
    // one second.
    rb.setAngularDrag(0.0f);
    rb.setAngularVelocity({0, 0, glm::half_pi<float>()});

    stepFor(engine, 1.0f);

    // A quarter turn about z: the box's centre stayed, the object's origin swung round it.
    const glm::vec3 centre = body.transform().transformPoint({0, 1, 0});
    EXPECT_NEAR(glm::distance(centre, glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
    // The turn carries the flag's up direction from +y to -x. The origin is one unit against it
    // from the centre, so it ends at (0, 1, 0) - (-1, 0, 0) = (1, 1, 0).
    EXPECT_NEAR(glm::distance(body.transform().position(), glm::vec3(1, 1, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::dot(body.transform().up(), glm::vec3(-1, 0, 0)), 1.0f, 1e-3f);
}

// The parameter says whether rotation is frozen. The free run is the control: it proves the slope
// really would tip the rider.
class FrozenRotation : public ::testing::TestWithParam<bool> {};

TEST_P(FrozenRotation, KeepsACapsuleUprightOnASlope) {
    const bool frozen = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& slope = makeBox(world, "Slope", "Road", {0, 0, 0}, {20, 1, 20});
    slope.transform().setEulerAngles({0, 0, 25});
    GameObject& rider = world.createObject("Rider");
    rider.transform().setPosition({0, 2.5f, 0});
    rider.addComponent<CapsuleCollider>(0.3f, 1.8f);
    rider.addComponent<Rigidbody>().freezeRotation(frozen);

    stepFor(engine, 1.5f);

    const float upright = glm::dot(rider.transform().up(), glm::vec3(0, 1, 0));
    if (frozen) {
        // The value is the cosine of the lean, so this allows about 0.8 degrees, and the free
        // rider below must lean more than about 8.
        EXPECT_GT(upright, 0.9999f);
    } else {
        EXPECT_LT(upright, 0.99f) << "without the freeze the slope tips it";
    }
}

INSTANTIATE_TEST_SUITE_P(Freeze, FrozenRotation, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Frozen" : "Free"; });

TEST(Rigidbody, CollidersJoinTheBodyWhicheverComesFirst) {
    for (bool colliderFirst : {true, false}) {
        SCOPED_TRACE(colliderFirst ? "collider first" : "rigidbody first");
        Engine engine;
        World& world = engine.world();
        GameObject& ground = makeBox(world, "Ground", "Ground", {0, 0, 0}, {10, 1, 10});
        auto& groundLog = ground.addComponent<ContactRecorder>();
        GameObject& body = world.createObject("Body");
        body.transform().setPosition({0, 4, 0});
        // The same body is built in both orders. Colliders may find a Rigidbody waiting for them,
        // or be taken over by one that is added later.
        if (!colliderFirst) body.addComponent<Rigidbody>().freezeRotation();
        body.addComponent<BoxCollider>(glm::vec3(1.0f));
        auto& foot = body.addComponent<SphereCollider>(0.5f);
        foot.setCenter({0, -1, 0});
        if (colliderFirst) body.addComponent<Rigidbody>().freezeRotation();

        stepFor(engine, 3.0f);

        // The sphere hangs a metre below the box and carries the whole body.
        EXPECT_NEAR(body.transform().position().y, 0.5f + 0.5f + 1.0f, 0.03f);
        ASSERT_EQ(groundLog.collisions.size(), 1u);
        // The contact must name the sphere that touched, not the box that shares its body.
        EXPECT_EQ(groundLog.collisions[0].other, &foot);
    }
}

struct SlopeCase {
    const char* name;
    float slopeDegrees;
    float speed;  // along the slope; negative runs downhill
};

// The rider moves itself each frame while gravity and the road hold it down.
class SlopeMover : public ComponentOf<SlopeMover> {
  public:
    SlopeMover() = default;
    SlopeMover(float slopeDegrees, float speed) : slope_(slopeDegrees), speed_(speed) {}
    void update() override {
        const float a = glm::radians(slope_);
        // The direction has length 1, so speed is measured along the slope: 8 m/s at 6 degrees
        // climbs about 0.84 m/s. It is given in world space because the rider is already tilted,
        // and a local move would apply the slope twice.
        transform().translate(glm::vec3(0, std::sin(a), std::cos(a)) * speed_ * time().deltaTime(),
                              Space::World);
    }

  private:
    float slope_ = 0.0f;
    float speed_ = 0.0f;
};

class TranslatedOnSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(TranslatedOnSlope, DynamicBodyStaysOnTheRoad) {
    const SlopeCase& param = GetParam();
    Engine engine;
    World& world = engine.world();
    makeRoad(world, param.slopeDegrees);
    GameObject& rider = world.createObject("Rider");
    rider.setTag("Player");
    rider.transform().setPosition({0, 0.05f, 0});
    // Turning by the negative slope about x points the rider's forward axis up the road, the
    // direction in which SlopeMover moves it.
    rider.transform().setEulerAngles({-param.slopeDegrees, 0, 0});
    rider.addComponent<CapsuleCollider>(0.3f, 1.8f).setCenter({0, 0.9f, 0});
    rider.addComponent<Rigidbody>().freezeRotation();
    rider.addComponent<SlopeMover>(param.slopeDegrees, param.speed);

    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kFrames = 300;
    float worst = 0.0f;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.step(kFrame);
        if (frame < 30) continue;  // settling onto the road
        const glm::vec3 p = rider.transform().position();
        // Keeps the largest gap in either direction, so sinking into the road and hopping off it
        // both count.
        worst = std::max(worst, std::abs(p.y - roadHeightAt(p.z, param.slopeDegrees)));
    }

    EXPECT_LT(worst, 0.05f);
    const float travelled = rider.transform().position().z;
    // Only the part along z is compared. For 8 m/s at 6 degrees over 300 frames, or 5 s, that is
    // about 39.8 m.
    const float expected =
        param.speed * std::cos(glm::radians(param.slopeDegrees)) * kFrames * kFrame;
    EXPECT_NEAR(travelled, expected, 0.5f) << "the physics neither holds it back nor slides it";
    EXPECT_NEAR(rider.transform().position().x, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, TranslatedOnSlope,
                         ::testing::Values(SlopeCase{"Flat", 0.0f, 15.0f},
                                           SlopeCase{"Climb6", 6.0f, 8.0f},
                                           SlopeCase{"Climb16", 16.0f, 4.0f},
                                           SlopeCase{"Descent6", 6.0f, -12.0f},
                                           SlopeCase{"Descent10", 10.0f, -20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorun
