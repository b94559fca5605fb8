/*
 * Checks what happens to the rider when he meets a car, a rival, a hazard or water, and what
 * pickups give him. FallScene builds a full race scene and sets the race going; its touch() hands
 * the rider a made-up contact, so a test can do without a real impact, and stepping the scene then
 * takes him through Falling and Respawning back to Racing. The tests read that status from the
 * rider, the race status from the controller, and the thrown bike and splashes from the world. The
 * first test checks the reaction table alone, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <set>

#include "platform/Collision.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "population/CarMover.h"
#include "population/MoveWaypoints.h"
#include "rider/BikeSplash.h"
#include "rider/RiderContacts.h"
#include "rider/RiderScene.h"
#include "scenes/RaceTemplates.h"
#include "shared/GameMode.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

using test::RiderScene;
using Cause = RiderContacts::Cause;

// The rider as race scenes build him, on a straight route over a floor with the given tag,
// with the race templates at hand for cars and splashes.
struct FallScene {
    explicit FallScene(const char* type = "", const char* floorTag = "Road")
        : scene(60, 5, type, true) {
        World& w = scene.engine.world();
        PhysicsWorld::of(w);
        GameObject& floor = w.createObject("Floor");
        floor.setTag(floorTag);
        // A box 1 high centred at -0.5 has its top at y = 0, level with the waypoints the rider
        // starts from.
        floor.transform().setPosition({0.0f, -0.5f, 200.0f});
        floor.addComponent<BoxCollider>(glm::vec3(40.0f, 1.0f, 500.0f));
        templates = RaceTemplates::build(w, scene.engine.resources());
        scene.rider->splash = templates.splash;
        // This has to come last: race() takes the first step, which starts the components, so the
        // floor and the splash template must be in place by then.
        scene.race();
    }

    CyclistController& rider() { return *scene.rider; }

    // The rider's collider meeting `other`, as the physics reports it.
    void touch(GameObject& other) {
        // Objects from tagged() are given no collider, so for them the tag is what tells the rider
        // what he has met.
        Collision c;
        c.collider = other.getComponent<Collider>();
        c.gameObject = &other;
        rider().onCollisionEnter(c);
    }

    CarMover& car(const glm::vec3& at) {
        return *scene.engine.world()
                    .instantiate(*templates.car, at, glm::quat(1, 0, 0, 0))
                    .getComponent<CarMover>();
    }
    // The mover sits on the car's root, but the part that gets hit is two levels down, so contacts
    // are reported with this object and not the root.
    static GameObject& bodyOf(CarMover& car) {
        return car.transform().child(0).child(0).gameObject();
    }

    MoveWaypoints& rival() {
        GameObject& o = scene.engine.world().createObject("Rival");
        o.setTag("Bike");
        // z = 500 is past the last waypoint (59 * 8 = 472) and the floor's end (450), so the rider
        // meets the rival through touch(), not by riding into it.
        o.transform().setPosition({0.0f, 0.0f, 500.0f});
        o.addComponent<CapsuleCollider>(0.35f, 1.7f);
        return o.addComponent<MoveWaypoints>();
    }

    GameObject& tagged(const char* tag) {
        GameObject& o = scene.engine.world().createObject(tag);
        o.setTag(tag);
        return o;
    }

    int splashes() {
        int n = 0;
        // The list can hold empty slots and destroyed objects. The name is that of an instantiated
        // copy, so the template is not counted.
        for (const GameObject* o : scene.engine.world().objects()) {
            if (o && !o->destroyed() && o->name() == "Splash(Clone)") ++n;
        }
        return n;
    }

    bool bodyShown() { return rider().cyclistRenderer->gameObject().activeSelf(); }
    bool kinematic() { return rider().gameObject().getComponent<Rigidbody>()->isKinematic(); }
    RaceStatus race() const { return scene.controller->raceStatus(); }

    // The order matters: the templates are built in this scene's world, and members are destroyed
    // in reverse, so the world outlives them.
    RiderScene scene;
    RaceTemplates templates;
};

// In Endless and Survival a rival or a hazard loses the race at once, while a car never does in
// these rows; in Plain and Energy a rival is pushed past without a fall.
TEST(RiderContacts, ReactionsByCauseAndGameMode) {
    struct Case {
        Cause cause;
        int mode;
        bool fall, sound, push, lose;
    };
    const Case cases[] = {
        {Cause::Car, PlainMode, true, true, false, false},
        {Cause::Car, SpecsMode, true, true, false, false},
        {Cause::Car, EndlessMode, true, true, false, false},  // lost when the slide ends
        {Cause::Car, SurvivalMode, true, true, false, false},
        {Cause::Rival, PlainMode, false, true, true, false},
        {Cause::Rival, EnergyMode, false, true, true, false},
        {Cause::Rival, EndlessMode, true, true, false, true},
        {Cause::Rival, SurvivalMode, true, true, false, true},
        {Cause::SoftHazard, PlainMode, true, false, false, false},
        {Cause::SoftHazard, SpecsMode, true, false, false, false},
        {Cause::SoftHazard, EndlessMode, true, true, false, true},
        {Cause::SoftHazard, SurvivalMode, true, true, false, true},
        {Cause::HardHazard, SpecsMode, true, true, false, false},
        {Cause::HardHazard, EndlessMode, true, true, false, true},
        {Cause::HardHazard, SurvivalMode, true, true, false, true},
        {Cause::Other, EndlessMode, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cause " << static_cast<int>(c.cause) << " mode " << c.mode);
        const RiderContacts::Reaction r = RiderContacts::reaction(c.cause, c.mode);
        EXPECT_EQ(r.fall, c.fall);
        // The sound is compared for falls alone, so that column has no effect in the three rows
        // without one.
        if (r.fall) {
            EXPECT_EQ(r.fallSound, c.sound);
        }
        EXPECT_EQ(r.pushPast, c.push);
        EXPECT_EQ(r.loseNow, c.lose);
    }
}

TEST(RiderContacts, CarFallSlidesThenRespawnsUprightAtTheWaypoint) {
    struct Case {
        bool autoAccel;
        float slide;
    };
    for (const Case c : {Case{false, 2.0f}, Case{true, 1.0f}}) {
        SCOPED_TRACE(c.autoAccel);
        FallScene s;
        CyclistController& r = s.rider();
        r.autoAccel = c.autoAccel;
        r.speed = 10.0f;
        CarMover& car = s.car({0.0f, 0.0f, 300.0f});
        s.scene.step();
        s.touch(FallScene::bodyOf(car));
        EXPECT_EQ(r.st, RiderStatus::Falling);
        EXPECT_EQ(s.scene.animator->currentStateName(), "Fall");
        EXPECT_FALSE(car.bodyCollider()->enabled());  // the car lets him through a while
        const int fellAt = r.current;

        // Checks just before and just after the deadline. For the 2 s slide, 1.95 s is 117 frames
        // and he still falls; six more make 123, past the full 120. With autoAccel the slide takes
        // 1 s, checked at 57 and 63 frames.
        s.scene.seconds(c.slide - 0.05f);
        EXPECT_EQ(r.st, RiderStatus::Falling);
        s.scene.seconds(0.1f);
        EXPECT_EQ(r.st, RiderStatus::Respawning);
        EXPECT_FLOAT_EQ(r.speed, 0.0f);
        s.scene.seconds(0.9f);
        EXPECT_EQ(r.st, RiderStatus::Respawning);
        // The clock limit ends the loop if he never returns to Racing; the ASSERT below then fails
        // instead of the test hanging.
        while (r.st != RiderStatus::Racing && s.scene.engine.time().time() < 10.0f) {
            s.scene.step();
        }
        ASSERT_EQ(r.st, RiderStatus::Racing);
        EXPECT_EQ(r.current, fellAt);
        const glm::vec3 at = r.waypoint(fellAt)->position();
        EXPECT_NEAR(glm::length(s.scene.player->transform().position() - at), 0.0f, 0.05f);
        const glm::vec3 up = s.scene.player->transform().up();
        EXPECT_NEAR(up.y, 1.0f, 1e-3f);
        EXPECT_FLOAT_EQ(r.speed, 0.0f);
        EXPECT_EQ(r.fallCount, 1);
        EXPECT_EQ(s.race(), RaceStatus::Race);
    }
}

TEST(RiderContacts, RidingIntoACarThrowsTheRider) {
    FallScene s;
    CyclistController& r = s.rider();
    // Real physics here instead of touch(): with the car 6 m ahead and a speed of 8 he arrives in
    // under a second, well within the 120 frames allowed.
    CarMover& car = s.car(s.scene.player->transform().position() + glm::vec3(0.0f, 0.0f, 6.0f));
    s.scene.step();
    car.gameControl = nullptr;  // parked: only the rider moves
    r.speed = 8.0f;
    r.Pressed();
    for (int i = 0; i < 120 && r.st == RiderStatus::Racing; ++i) s.scene.step();
    EXPECT_EQ(r.st, RiderStatus::Falling);
    EXPECT_FALSE(car.bodyCollider()->enabled());
}

TEST(RiderContacts, TheThrownBikeFliesOnAsARealBody) {
    FallScene s;
    CyclistController& r = s.rider();
    r.speed = 10.0f;
    s.touch(s.tagged("Ostiator"));
    // The bike is thrown about half a second into the fall: after 27 frames it is still hidden,
    // after 33 it is out. The fall is counted at the throw, not at the touch.
    s.scene.seconds(0.45f);
    EXPECT_EQ(r.fallCount, 0);
    EXPECT_FALSE(r.fakeBike->gameObject().activeSelf());
    s.scene.seconds(0.1f);
    EXPECT_EQ(r.fallCount, 1);
    GameObject& bike = r.fakeBike->gameObject();
    EXPECT_TRUE(bike.activeSelf());
    EXPECT_EQ(r.fakeBike->parent(), nullptr);
    auto* body = bike.getComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(bike.getComponent<BoxCollider>()->enabled());
    const glm::vec3 thrownAt = r.fakeBike->position();
    s.scene.seconds(0.3f);
    EXPECT_GT(glm::dot(r.fakeBike->position() - thrownAt, s.scene.player->transform().forward()),
              1.0f);
    // It lies where it came to rest until the respawn stows it again.
    s.scene.seconds(2.5f);
    ASSERT_EQ(r.st, RiderStatus::Racing);
    EXPECT_FALSE(bike.activeSelf());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(bike.getComponent<BoxCollider>()->enabled());
}

TEST(RiderContacts, BumpingARivalPushesItPastAndSlowsTheRider) {
    struct Case {
        float speed, after;
    };
    // The loss is not a flat 0.5: 8.0 does go to 7.5, but 3.0 goes to 2.0 and not 2.5, the same
    // end speed as from 2.5.
    for (const Case c : {Case{2.5f, 2.0f}, Case{8.0f, 7.5f}, Case{3.0f, 2.0f}}) {
        SCOPED_TRACE(c.speed);
        FallScene s;
        MoveWaypoints& rival = s.rival();
        s.scene.step();
        CyclistController& r = s.rider();
        r.speed = c.speed;
        s.touch(rival.gameObject());
        EXPECT_EQ(r.st, RiderStatus::Racing);
        EXPECT_FLOAT_EQ(r.speed, c.after);
        // The rival's speed comes from the rider's speed before he was slowed: at 8.0 it gets 8.1
        // while he goes on at 7.5, so it draws away.
        EXPECT_FLOAT_EQ(rival.speed, c.speed + 0.1f);
        EXPECT_LE(std::abs(rival.offset), 2.2f);
        EXPECT_TRUE(rival.gameObject().getComponent<Collider>()->isTrigger());
        EXPECT_EQ(s.race(), RaceStatus::Race);
    }
}

TEST(RiderContacts, EndlessLosesAtOnceOnARivalAndWhenTheSlideEndsOnACar) {
    {
        FallScene s("Endless");
        MoveWaypoints& rival = s.rival();
        s.scene.step();
        s.touch(rival.gameObject());
        EXPECT_EQ(s.rider().st, RiderStatus::Falling);
        EXPECT_EQ(s.race(), RaceStatus::Lose);
    }
    {
        FallScene s("Endless");
        CarMover& car = s.car({0.0f, 0.0f, 300.0f});
        s.scene.step();
        CyclistController& r = s.rider();
        s.touch(FallScene::bodyOf(car));
        EXPECT_EQ(r.st, RiderStatus::Falling);
        EXPECT_EQ(s.race(), RaceStatus::Race);
        // A car costs the race only when the slide is over, so the status is still Race at the
        // touch and Lose once he leaves Falling.
        while (r.st == RiderStatus::Falling && s.scene.engine.time().time() < 10.0f) {
            s.scene.step();
        }
        EXPECT_EQ(r.st, RiderStatus::Respawning);
        EXPECT_EQ(s.race(), RaceStatus::Lose);
        s.scene.seconds(2.0f);
        EXPECT_EQ(r.st, RiderStatus::Respawning);  // no respawn in Endless
    }
}

TEST(RiderContacts, HazardsByGameMode) {
    struct Case {
        const char* type;
        const char* tag;
        RaceStatus race;
    };
    const Case cases[] = {
        {"", "TocaPelotas", RaceStatus::Race},         {"Specs", "Ostiator", RaceStatus::Race},
        {"Survival", "TocaPelotas", RaceStatus::Lose}, {"Survival", "Ostiator", RaceStatus::Lose},
        {"Endless", "Ostiator", RaceStatus::Lose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.tag);
        FallScene s(c.type);
        Log::Capture log;
        s.touch(s.tagged(c.tag));
        EXPECT_EQ(s.rider().st, RiderStatus::Falling);
        EXPECT_EQ(s.race(), c.race);
        const bool survivalLine =
            log.contains(Log::Level::Info, RiderContacts::kSurvivalHazardLine);
        // Ostiator in Survival loses the race too, but must not write this line; it belongs to
        // TocaPelotas in that mode.
        EXPECT_EQ(survivalLine, std::string_view(c.type) == "Survival" &&
                                    std::string_view(c.tag) == "TocaPelotas");
    }
}

TEST(RiderContacts, OnlyWaterCountsWhileNotRacingAndUnknownTagsNever) {
    FallScene s;
    CyclistController& r = s.rider();
    s.touch(s.tagged("Lamppost"));
    EXPECT_EQ(r.st, RiderStatus::Racing);
    r.speed = 10.0f;
    s.touch(s.tagged("Ostiator"));
    ASSERT_EQ(r.st, RiderStatus::Falling);
    CarMover& car = s.car({0.0f, 0.0f, 300.0f});
    s.scene.step();
    s.touch(FallScene::bodyOf(car));
    // A car contact that counts switches this collider off, so finding it on shows that the
    // contact during the fall was ignored.
    EXPECT_TRUE(car.bodyCollider()->enabled());
    s.touch(s.tagged("Water"));
    EXPECT_FALSE(s.bodyShown());
    EXPECT_EQ(s.splashes(), 1);
}

TEST(RiderContacts, WaterHidesTheRiderSplashesOnceThenTheFallAndRespawnBringHimBack) {
    FallScene s("", "Water");  // the rider stands in a canal from the first step
    CyclistController& r = s.rider();
    s.scene.step();
    EXPECT_FALSE(s.bodyShown());
    EXPECT_TRUE(s.kinematic());
    EXPECT_EQ(s.splashes(), 1);
    r.speed = 5.0f;
    r.Pressed();
    // Hidden and kinematic, he is still Racing at first. 0.9 s is short of the one-second limit
    // off the road; with 0.3 s more he is past it and falls.
    s.scene.seconds(0.9f);
    EXPECT_EQ(r.st, RiderStatus::Racing);
    s.scene.seconds(0.3f);  // more than a second off the road
    EXPECT_EQ(r.st, RiderStatus::Falling);
    while (r.st != RiderStatus::Racing && s.scene.engine.time().time() < 10.0f) s.scene.step();
    ASSERT_EQ(r.st, RiderStatus::Racing);
    EXPECT_TRUE(s.bodyShown());
    EXPECT_FALSE(s.kinematic());
    s.scene.seconds(2.0f);  // the splash clears itself away
    EXPECT_LE(s.splashes(), 1);
}

// A fall while heading for the roadside slides to a stop by the road, never into the houses
// and trees that stand further out.
TEST(RiderContacts, AFallSlidesNoFurtherThanTheVerge) {
    FallScene s;
    CyclistController& r = s.rider();
    // At 80 degrees the sideways share of his speed is sin 80, about 0.98, so 18 would take him
    // nearly 18 m out in a second if nothing held him.
    r.transform().setEulerAngles({0.0f, 80.0f, 0.0f});  // nearly square to the road
    r.speed = 18.0f;
    s.touch(s.tagged("Ostiator"));
    ASSERT_EQ(r.st, RiderStatus::Falling);
    float widest = 0.0f;
    while (r.st == RiderStatus::Falling && s.scene.engine.time().time() < 10.0f) {
        s.scene.step();
        // Keeps the greatest distance on either side during the whole slide, since the final
        // position alone could hide a swing outwards.
        widest = std::max(widest, std::abs(r.transform().position().x));
    }
    EXPECT_NE(r.st, RiderStatus::Falling) << "the slide ends";
    EXPECT_LE(widest, 5.5f);
}

TEST(RiderContacts, AThrownBikeLandingInWaterSinksWithASplash) {
    FallScene s;
    CyclistController& r = s.rider();
    r.speed = 10.0f;
    s.touch(s.tagged("Ostiator"));
    // The thrown bike is inactive until about half a second into the fall, so wait for it before
    // adding the component and calling it by hand.
    s.scene.seconds(0.6f);
    GameObject& bike = r.fakeBike->gameObject();
    ASSERT_TRUE(bike.activeSelf());
    auto& sink = bike.addComponent<BikeSplash>();
    sink.player = &s.scene.player->transform();
    sink.splash = s.templates.splash;
    Collision other;
    other.gameObject = &s.tagged("Road");
    sink.onCollisionEnter(other);
    EXPECT_TRUE(bike.activeSelf());
    other.gameObject = &s.tagged("Water");
    sink.onCollisionEnter(other);
    EXPECT_FALSE(bike.activeSelf());
    EXPECT_EQ(s.splashes(), 1);
}

TEST(RiderPickups, EnergyGainsSixteenToTwentyUpToFull) {
    FallScene s;
    CyclistController& r = s.rider();
    r.water = 90.0f;
    r.PowMeUp();
    EXPECT_FLOAT_EQ(r.water, 100.0f);
    std::set<int> seen;
    // From 10, gains of 16 to 20 give 26 to 30. If the five are equally likely, 200 draws make
    // missing one of them practically impossible.
    for (int i = 0; i < 200; ++i) {
        r.water = 10.0f;
        ASSERT_TRUE(r.runOperation("PowMeUp"));  // the pickups call it by name
        EXPECT_GE(r.water, 26.0f);
        EXPECT_LE(r.water, 30.0f);
        seen.insert(static_cast<int>(r.water));
    }
    EXPECT_EQ(seen, (std::set<int>{26, 27, 28, 29, 30}));
}

TEST(RiderPickups, ACoinSavesFiveTokensAtOnceAndScoresTen) {
    FallScene s;
    CyclistController& r = s.rider();
    Prefs& prefs = s.scene.engine.prefs();
    const int gold = prefs.getInt(ProfileKeys::Gold);
    r.CoinMeUp();
    EXPECT_EQ(prefs.getInt(ProfileKeys::Gold), gold + 5);
    EXPECT_EQ(r.collectedCoins, 10);
    // The call by name must do the same as the direct call, so both totals move by the same
    // amounts again.
    ASSERT_TRUE(r.runOperation("CoinMeUp"));
    EXPECT_EQ(prefs.getInt(ProfileKeys::Gold), gold + 10);
    EXPECT_EQ(r.collectedCoins, 20);
}

}  // namespace
}  // namespace velorun
