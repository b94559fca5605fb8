/*
 * Checks what ContactRecorder components are told when colliders meet: solid contacts go to the
 * collision log, overlaps with a trigger to the trigger log, and a lasting contact is logged once.
 * Each test builds a small scene, adds recorders before the bodies can meet, steps the engine and
 * reads the logs. Later tests disturb the scene as it runs: colliders are disabled or turned into
 * triggers, and reactions destroy objects while events are being reported. The last one moves an
 * object by code instead of letting it fall.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestSupport.h"

namespace velorun {
namespace {

using namespace physics_test;
using Reaction = ContactRecorder::Reaction;

// Ground slab with its top at y = 0.5.
GameObject& makeGround(World& world) {
    return makeBox(world, "Ground", "Ground", {0, 0, 0}, {20, 1, 20});
}

// A trigger volume sitting on the ground, from y = 0.5 to 3.
GameObject& makeZone(World& world, const std::string& tag = "Finish") {
    // 1.75 less and plus half of 2.5 gives the range 0.5 to 3, so a unit box resting on the ground
    // at y = 1 is wholly inside the zone.
    GameObject& zone = makeBox(world, "Zone", tag, {0, 1.75f, 0}, {20, 2.5f, 20});
    zone.getComponent<BoxCollider>()->setTrigger(true);
    return zone;
}

TEST(ContactEvents, SolidContactReportsBothSidesOnce) {
    Engine engine;
    World& world = engine.world();
    GameObject& ground = makeGround(world);
    GameObject& crate = makeFallingBox(world, "Crate", "Crate", {0, 3, 0});
    auto& groundLog = ground.addComponent<ContactRecorder>();
    auto& crateLog = crate.addComponent<ContactRecorder>();

    // Long enough for the crate to land and then lie still, so a contact reported again while it
    // lasts would fail the counts below.
    stepFor(engine, 2.0f);

    // These two checks must end the test on failure, because the lines after them read element 0.
    ASSERT_EQ(crateLog.collisions.size(), 1u);
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    EXPECT_EQ(crateLog.collisions[0].otherTag, "Ground");
    EXPECT_EQ(crateLog.collisions[0].other, ground.getComponent<BoxCollider>());
    EXPECT_EQ(groundLog.collisions[0].otherTag, "Crate");
    EXPECT_EQ(groundLog.collisions[0].other, crate.getComponent<BoxCollider>());
    // Normals point from the other object towards the receiver.
    EXPECT_GT(crateLog.collisions[0].normal.y, 0.99f);
    EXPECT_LT(groundLog.collisions[0].normal.y, -0.99f);
    // The crate fell about two metres onto the ground.
    EXPECT_LT(crateLog.collisions[0].relativeVelocity.y, -4.0f);
    // The sign turns with the side that is told: the crate moves down relative to the ground, the
    // ground up relative to the crate.
    EXPECT_GT(groundLog.collisions[0].relativeVelocity.y, 4.0f);
    EXPECT_TRUE(crateLog.triggers.empty());
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
}

TEST(ContactEvents, TriggerReportsOneEntryPerEnteringObjectUntilItLeaves) {
    Engine engine;
    World& world = engine.world();
    makeGround(world);
    GameObject& zone = makeZone(world);
    // Both start above the zone's top at y = 3, so their entries happen during the run. At x = -2
    // and 2 they also stay clear of each other.
    GameObject& player = makeFallingBox(world, "Player", "Player", {-2, 6, 0});
    GameObject& rival = makeFallingBox(world, "Rival", "Bike", {2, 8, 0});
    auto& zoneLog = zone.addComponent<ContactRecorder>();
    auto& playerLog = player.addComponent<ContactRecorder>();
    auto& rivalLog = rival.addComponent<ContactRecorder>();

    // Both fall in and come to rest inside the zone.
    stepFor(engine, 3.0f);
    EXPECT_EQ(zoneLog.triggerCount("Player"), 1);
    EXPECT_EQ(zoneLog.triggerCount("Bike"), 1);
    EXPECT_EQ(zoneLog.triggers.size(), 2u) << "the ground under a static trigger is no entry";
    EXPECT_TRUE(zoneLog.collisions.empty());
    EXPECT_EQ(playerLog.triggerCount("Finish"), 1);
    EXPECT_EQ(rivalLog.triggerCount("Finish"), 1);
    ASSERT_FALSE(playerLog.triggers.empty());
    EXPECT_EQ(playerLog.triggers[0].other, zone.getComponent<BoxCollider>());

    // Lifted out and dropped back in: a second entry.
    player.transform().setPosition({-2, 10, 0});
    // While the player falls from y = 10 the zone no longer overlaps it, which ends the first
    // entry. The rival has not moved, so its count must stay at 1.
    stepFor(engine, 3.0f);
    EXPECT_EQ(zoneLog.triggerCount("Player"), 2);
    EXPECT_EQ(zoneLog.triggerCount("Bike"), 1);
}

TEST(ContactEvents, TriggerOnAFallingBodyGoesWithItAndCarriesNothing) {
    Engine engine;
    World& world = engine.world();
    makeGround(world);
    // The post's near face is at x = 1.3. The body's own box reaches only x = 0.5 and passes it
    // by, so only the sphere of radius 1.5 can meet the post.
    GameObject& post = makeBox(world, "Post", "Post", {1.8f, 1, 0});
    GameObject& body = makeFallingBox(world, "Body", "Player", {0, 6, 0});
    auto& reach = body.addComponent<SphereCollider>(1.5f);
    // Were the sphere solid, it would hold the body at y = 2, its radius above the ground's top;
    // the check for y = 1 below tells the two apart.
    reach.setTrigger(true);
    auto& bodyLog = body.addComponent<ContactRecorder>();
    auto& postLog = post.addComponent<ContactRecorder>();

    stepFor(engine, 0.5f);
    // The body is still high above the post, so an entry now would mean the sphere was left behind
    // or tested in the wrong place.
    EXPECT_EQ(bodyLog.triggerCount("Post"), 0);
    stepFor(engine, 1.5f);

    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.05f) << "the trigger holds nothing up";
    EXPECT_EQ(bodyLog.triggerCount("Post"), 1);
    // The ground turns up in both logs, because the body has two colliders: the sphere overlaps it
    // as a trigger and the box lands on it as a solid.
    EXPECT_EQ(bodyLog.triggerCount("Ground"), 1);
    EXPECT_EQ(bodyLog.collisionCount("Ground"), 1);
    ASSERT_EQ(postLog.triggers.size(), 1u);
    // The report must name the collider that made the contact, here the sphere and not the box on
    // the same object.
    EXPECT_EQ(postLog.triggers[0].other, &reach);
    EXPECT_TRUE(postLog.collisions.empty());
}

TEST(ContactEvents, AnObjectsOwnPartsNeverMeet) {
    Engine engine;
    World& world = engine.world();
    makeGround(world);
    // A car driven by code: trigger volume on the root, solid body on a child, overlapping.
    GameObject& car = makeBox(world, "Car", "CarTrigger", {0, 1, -5}, {2, 2, 4});
    car.getComponent<BoxCollider>()->setTrigger(true);
    // Kinematic, so gravity does not move the car and its path is just what the loop below sets.
    car.addComponent<Rigidbody>().setKinematic(true);
    GameObject& shell = makeBox(world, "Shell", "Car", {0, 0.1f, 0}, {1.5f, 1, 3});
    shell.transform().setParent(&car.transform(), false);
    auto& carLog = car.addComponent<ContactRecorder>();
    auto& shellLog = shell.addComponent<ContactRecorder>();

    for (int frame = 0; frame < 50; ++frame) {
        // Fifty moves of 0.2 take the car from z = -5 to 5, the position checked at the end.
        car.transform().translate({0, 0, 0.2f});
        engine.step(kStep);
    }

    EXPECT_EQ(carLog.triggerCount("Car"), 0);
    EXPECT_EQ(shellLog.triggerCount("CarTrigger"), 0);
    EXPECT_TRUE(shellLog.collisions.empty());
    // Shows that the trigger does report others, so the zero counts above are not due to a trigger
    // that is dead. The car's underside is at y = 0, inside the ground all the way, which makes it
    // a single entry.
    EXPECT_EQ(carLog.triggerCount("Ground"), 1);
    EXPECT_NEAR(car.transform().position().z, 5.0f, 1e-4f);
}

TEST(ContactEvents, EntryWaitsUntilTheVolumesActuallyMeet) {
    Engine engine;
    World& world = engine.world();
    // Large volumes, for which Bullet already keeps contact points well before they touch.
    GameObject& gate = makeBox(world, "Gate", "Finish", {0, 0, 0}, {10, 10, 10});
    gate.getComponent<BoxCollider>()->setTrigger(true);
    auto& gateLog = gate.addComponent<ContactRecorder>();
    GameObject& truck = world.createObject("Truck");
    truck.transform().setPosition({7.3f, 0, 0});
    // The gate's face is at x = 5 and the capsule's radius is 2, so they meet when the truck's
    // centre is at x = 7. It starts 0.3 short of that.
    truck.addComponent<CapsuleCollider>(2.0f, 10.0f);
    truck.addComponent<Rigidbody>().setKinematic(true);

    float gapAtEntry = 1.0f;
    // At 0.01 a step the volumes meet after about 30 steps; 60 leaves room for a late entry and
    // still ends the loop if none comes.
    for (int frame = 0; frame < 60 && gateLog.triggers.empty(); ++frame) {
        truck.transform().translate({-0.01f, 0, 0});
        engine.step(kStep);
        // Taken after the step, so when the loop ends it holds the gap at the step that reported
        // the entry. A negative gap means they already overlap.
        gapAtEntry = truck.transform().position().x - 7.0f;
    }

    ASSERT_EQ(gateLog.triggers.size(), 1u);
    // The entry may come up to two steps of 0.01 late, or about one and a half early.
    EXPECT_GE(gapAtEntry, -0.02f);
    EXPECT_LT(gapAtEntry, 0.015f);
}

TEST(ContactEvents, FinishSwitchingItselfOffCountsOnlyTheFirstEntrant) {
    Engine engine;
    World& world = engine.world();
    makeGround(world);
    GameObject& zone = makeZone(world);
    auto& zoneLog = zone.addComponent<ContactRecorder>();
    // The first entry makes the recorder disable the zone's own collider from inside the report,
    // while the engine is still handing out events.
    zoneLog.reaction = Reaction::DisableOwnCollider;
    // Starts 4 lower than the player, so it reaches the zone first.
    makeFallingBox(world, "Rival", "Bike", {2, 5, 0});
    GameObject& player = makeFallingBox(world, "Player", "Player", {-2, 9, 0});
    auto& playerLog = player.addComponent<ContactRecorder>();

    stepFor(engine, 3.0f);

    ASSERT_EQ(zoneLog.triggers.size(), 1u);
    EXPECT_EQ(zoneLog.triggers[0].otherTag, "Bike");
    // The player falls through the same space later, when the zone is already off, and must hear
    // nothing.
    EXPECT_TRUE(playerLog.triggers.empty());
    EXPECT_FALSE(zone.getComponent<BoxCollider>()->attached());
}

// The object whose collider is turned off for the case.
enum class Disabled { Trigger, Ground, Body };

struct DisabledCase {
    const char* name;
    Disabled which;
    // False when the ground or the body itself is off, since either one lets the body fall
    // through; the zone never carries it.
    bool bodyEndsOnGround;
};

class DisabledCollider : public ::testing::TestWithParam<DisabledCase> {};

TEST_P(DisabledCollider, ReportsNothingAndComesBackWhenEnabled) {
    const DisabledCase& param = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& ground = makeGround(world);
    GameObject& zone = makeZone(world);
    GameObject& body = makeFallingBox(world, "Body", "Player", {0, 6, 0});
    auto& zoneLog = zone.addComponent<ContactRecorder>();
    auto& groundLog = ground.addComponent<ContactRecorder>();
    auto& bodyLog = body.addComponent<ContactRecorder>();
    GameObject& off = param.which == Disabled::Trigger  ? zone
                      : param.which == Disabled::Ground ? ground
                                                        : body;
    BoxCollider& collider = *off.getComponent<BoxCollider>();
    // Turned off before the first step, so no report involving this collider is allowed at all.
    collider.setEnabled(false);

    stepFor(engine, 2.0f);

    // Resting means within 0.05 of y = 1: the ground's top at 0.5 plus half of the unit box.
    const bool onGround = std::abs(body.transform().position().y - 1.0f) < 0.05f;
    EXPECT_EQ(onGround, param.bodyEndsOnGround) << body.transform().position().y;
    // Picks the recorder on the same object as the disabled collider, which must have heard
    // nothing.
    auto& offLog = &off == &zone ? zoneLog : &off == &ground ? groundLog : bodyLog;
    EXPECT_TRUE(offLog.triggers.empty());
    EXPECT_TRUE(offLog.collisions.empty());
    // The other objects may well report each other, so their logs are searched for the disabled
    // collider instead of being expected empty.
    for (const auto* log : {&zoneLog, &groundLog, &bodyLog}) {
        for (const auto& e : log->triggers) EXPECT_NE(e.other, &collider);
        for (const auto& e : log->collisions) EXPECT_NE(e.other, &collider);
    }

    // Back on: the body resting in the zone is reported as a fresh entry, and again when
    // the zone goes off and on between two steps.
    if (param.which == Disabled::Trigger) {
        collider.setEnabled(true);
        stepFor(engine, 0.1f);
        EXPECT_EQ(zoneLog.triggerCount("Player"), 1);
        EXPECT_EQ(bodyLog.triggerCount("Finish"), 1);
        collider.setEnabled(false);
        collider.setEnabled(true);
        stepFor(engine, 0.1f);
        // The log is not cleared, so the second entry brings the count to 2.
        EXPECT_EQ(zoneLog.triggerCount("Player"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DisabledCollider,
                         ::testing::Values(DisabledCase{"Trigger", Disabled::Trigger, true},
                                           DisabledCase{"Ground", Disabled::Ground, false},
                                           DisabledCase{"Body", Disabled::Body, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One contact is tested from both ends: the flag changes either on the ground or on the body that
// rests on it.
struct SwitchCase {
    const char* name;
    bool switchGround;  // else the falling body's own collider
};

class SwitchedToTrigger : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchedToTrigger, LetsTheBodyThroughAndSolidAgainStopsIt) {
    Engine engine;
    World& world = engine.world();
    GameObject& ground = makeGround(world);
    GameObject& body = makeFallingBox(world, "Body", "Player", {0, 2, 0});
    auto& bodyLog = body.addComponent<ContactRecorder>();
    stepFor(engine, 1.0f);
    ASSERT_NEAR(body.transform().position().y, 1.0f, 0.05f);

    BoxCollider& switched = *(GetParam().switchGround ? ground : body).getComponent<BoxCollider>();
    switched.setTrigger(true);
    stepFor(engine, 0.5f);
    // The body rested at y = 1, so sinking below 0.5 shows that it was released from rest and not
    // merely left asleep in place.
    EXPECT_LT(body.transform().position().y, 0.5f) << "sinks into the ground";
    EXPECT_EQ(bodyLog.triggerCount("Ground"), 1);

    // Solid again under a second body, which then rests on it.
    stepFor(engine, 2.0f);
    switched.setTrigger(false);
    // Dropped at x = 3, away from where the first body went through. In the Body case the ground
    // was solid all along and this only confirms it.
    GameObject& second = makeFallingBox(world, "Second", "Crate", {3, 2, 0});
    stepFor(engine, 1.5f);
    EXPECT_NEAR(second.transform().position().y, 1.0f, 0.05f);
    // Turning solid again must not bring the fallen body back up.
    EXPECT_LT(body.transform().position().y, -3.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchedToTrigger,
                         ::testing::Values(SwitchCase{"Ground", true}, SwitchCase{"Body", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One reaction for each kind of recorder and what should be left afterwards. The body reaction is
// given to both Body and Twin, which carry the same tag.
struct DestroyCase {
    const char* name;
    Reaction body;
    Reaction zone;
    Reaction ground;
    bool bodySurvives;
    bool twinSurvives;
    bool zoneSurvives;
    bool groundSurvives;
};

class DestroyInHandler : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyInHandler, IsSafeAndStopsFurtherEvents) {
    const DestroyCase& param = GetParam();
    Engine engine;
    World& world = engine.world();
    GameObject& ground = makeGround(world);
    GameObject& zone = makeZone(world);
    makeFallingBox(world, "Body", "Player", {0, 6, 0});
    // A second body just above, which lands on the first when the ground goes.
    makeFallingBox(world, "Twin", "Player", {0.2f, 7.2f, 0});
    ground.addComponent<ContactRecorder>().reaction = param.ground;
    zone.addComponent<ContactRecorder>().reaction = param.zone;
    for (auto* name : {"Body", "Twin"}) {
        // Looked up by name, since the references returned by makeFallingBox were not kept.
        world.find(name)->addComponent<ContactRecorder>().reaction = param.body;
    }

    stepFor(engine, 3.0f);

    // A destroyed object is expected to be missing from the world, so lookups by name decide who
    // survived and no reference to a removed object is touched.
    EXPECT_EQ(world.find("Body") != nullptr, param.bodySurvives);
    EXPECT_EQ(world.find("Twin") != nullptr, param.twinSurvives);
    EXPECT_EQ(world.find("Zone") != nullptr, param.zoneSurvives);
    EXPECT_EQ(world.find("Ground") != nullptr, param.groundSurvives);
    // The ground reference may be used only when the ground is still there, hence the guard.
    if (param.groundSurvives) {
        // When the ground destroys what lands on it, Body and Twin each land once, which makes 2.
        // In the other cases where the ground survives, both bodies are already gone in the zone
        // above it, which makes 0.
        const int expected = param.ground == Reaction::DestroyOther ? 2 : 0;
        EXPECT_EQ(ground.getComponent<ContactRecorder>()->collisionCount("Player"), expected);
    }
    // Of the cases below only GroundRemovesItself keeps both bodies. In BodiesRemoveWhatTheyTouch
    // the body remains but the twin does not, so this check is skipped.
    if (GameObject* body = world.find("Body"); body && param.twinSurvives) {
        // The twin landed on the body: both sides heard of it once.
        EXPECT_EQ(body->getComponent<ContactRecorder>()->collisionCount("Player"), 1);
    }
    // Nothing is checked after this; the world just has to keep stepping with the destroyed
    // objects gone.
    stepFor(engine, 1.0f);
}

// The values are the reactions of the bodies, the zone and the ground, then whether Body, Twin,
// Zone and Ground survive, in that order.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyInHandler,
    ::testing::Values(DestroyCase{"BodyGoesOnEnteringTrigger", Reaction::DestroySelf,
                                  Reaction::None, Reaction::None, false, false, true, true},
                      DestroyCase{"TriggerRemovesBody", Reaction::None, Reaction::DestroyOther,
                                  Reaction::None, false, false, true, true},
                      DestroyCase{"GroundRemovesBody", Reaction::None, Reaction::None,
                                  Reaction::DestroyOther, false, false, true, true},
                      DestroyCase{"GroundRemovesItself", Reaction::None, Reaction::None,
                                  Reaction::DestroySelf, true, true, true, false},
                      // The body removes the zone, then the ground, then the twin that lands on it;
                      // the twin, removed by the first side of that contact, never hears of it.
                      DestroyCase{"BodiesRemoveWhatTheyTouch", Reaction::DestroyOther,
                                  Reaction::None, Reaction::None, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoverCase {
    const char* name;
    // Otherwise the object has a collider and no Rigidbody at all.
    bool kinematicRigidbody;
};

class MovedByCode : public ::testing::TestWithParam<MoverCase> {};

TEST_P(MovedByCode, ColliderWithoutSimulationTripsAStaticTrigger) {
    Engine engine;
    World& world = engine.world();
    makeRoad(world);
    GameObject& finish = makeBox(world, "Finish", "Finish", {0, 2, 20}, {8, 4, 1});
    finish.getComponent<BoxCollider>()->setTrigger(true);
    auto& finishLog = finish.addComponent<ContactRecorder>();
    GameObject& rival = world.createObject("Rival");
    rival.setTag("Bike");
    rival.transform().setPosition({0, 0, 0});  // standing on the road
    // Raising the centre by half the height puts the capsule's lower end at the object's origin,
    // so it stands on the road with y = 0.
    rival.addComponent<CapsuleCollider>(0.3f, 1.8f).setCenter({0, 0.9f, 0});
    if (GetParam().kinematicRigidbody) rival.addComponent<Rigidbody>().setKinematic(true);
    auto& rivalLog = rival.addComponent<ContactRecorder>();

    for (int frame = 0; frame < 240; ++frame) {
        // Multiplying by the step gives 10 units a second. The run goes right through the finish,
        // which fills z = 19.5 to 20.5, so an entry that was repeated or missed would show in the
        // counts.
        rival.transform().translate({0, 0, 10.0f * kStep});
        engine.step(kStep);
    }

    EXPECT_GT(rival.transform().position().z, 40.0f);
    // An exact comparison is right here: the loop adds 0 to y, so any difference would come from
    // gravity or from the road pushing back.
    EXPECT_EQ(rival.transform().position().y, 0.0f) << "nothing simulates it";
    EXPECT_EQ(finishLog.triggerCount("Bike"), 1);
    EXPECT_EQ(rivalLog.triggerCount("Finish"), 1);
    EXPECT_EQ(rivalLog.collisionCount("Road"), 0) << "solid contacts need a simulated body";
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedByCode,
                         ::testing::Values(MoverCase{"NoRigidbody", false},
                                           MoverCase{"KinematicRigidbody", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorun
