/*
 * Checks what the rider's setup makes of the stored profile, the stage type and the scene's own
 * values. Profile entries, materials and textures are put in place first, then one step runs the
 * setup and the rider's fields are compared. Order matters here: anything stored after that first
 * step would come too late for these checks. Several cases feed in damaged entries, which must
 * yield usable defaults while the stored text stays as it was. The colour parser is also called
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "rider/RiderScene.h"
#include "shared/GameMode.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

using test::RiderScene;

TEST(CyclistSetup, FirstRunProfileGivesTheFirstBikeOnButtons) {
    // Nothing is written to the preferences, so every value checked here is a default. Later tests
    // build on them: bike 1 without upgrades has speed 10, acceleration 1 and turning 41.
    RiderScene scene(40, 5);
    scene.step();
    const CyclistController& r = *scene.rider;
    EXPECT_EQ(r.st, RiderStatus::Racing);
    EXPECT_FLOAT_EQ(r.water, 100.0f);
    EXPECT_FLOAT_EQ(r.topSpeed, 10.0f);
    EXPECT_FLOAT_EQ(r.maxSpeed, 10.0f);
    EXPECT_FLOAT_EQ(r.accelRate, 1.0f);
    EXPECT_FLOAT_EQ(r.rotationSpeed, 41.0f);
    EXPECT_EQ(r.control, 0);
    EXPECT_EQ(r.gameMode, PlainMode);
    EXPECT_EQ(r.maillot, 1);
    EXPECT_EQ(r.culote, 1);
    EXPECT_EQ(r.maillot1, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(r.maillot2, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(r.culote1, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(r.culote2, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(r.manTransform, &scene.body->transform());
    EXPECT_EQ(r.thisTransform, &scene.player->transform());
    // Compares addresses: the rider points at the generator's own array, so a change made there is
    // seen by the rider as well, and the generator has to outlive that use.
    EXPECT_EQ(r.waypointArray, &scene.generator->waypointArray);  // shared, not copied
}

TEST(CyclistSetup, StartsOneWaypointBehindTheGridWithTheCameraOnItsAnchor) {
    RiderScene scene(40, 5);
    // Turned before the setup step so that the heading has to come from the waypoint; the rider
    // and the camera must both end up at 30 degrees.
    scene.generator->waypointArray[4]->transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    scene.step();
    EXPECT_EQ(scene.rider->current, 4);
    EXPECT_EQ(scene.player->transform().position(), glm::vec3(0, 0, 32));
    EXPECT_NEAR(scene.player->transform().eulerAngles().y, 30.0f, 1e-3f);
    const Transform& camera = scene.controller->gameObject().transform();
    EXPECT_NEAR(glm::distance(camera.position(), scene.anchor->transform().position()), 0.0f,
                1e-4f);
    EXPECT_NEAR(camera.eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scene.rider->rayOrigin.y, 0.5f);
}

// One behind index 0 wraps to the end of the route instead of going negative: the last of 12
// points is 11, at 11 * 8 = 88.
TEST(CyclistSetup, GridOnTheFirstWaypointPutsTheRiderOnTheLast) {
    RiderScene scene(12, 0);
    scene.step();
    EXPECT_EQ(scene.rider->current, 11);
    EXPECT_EQ(scene.player->transform().position(), glm::vec3(0, 0, 88));
}

// With no points the index stays at 0 and looking it up gives null, so code that asks for a
// waypoint must handle null. The race and the pedal are run too, to reach the update path with an
// empty route.
TEST(CyclistSetup, EmptyRouteLeavesTheRiderWhereTheSceneHasHim) {
    RiderScene scene(0, 3);
    scene.player->transform().setPosition({1, 2, 3});
    scene.race();
    scene.rider->Pressed();
    scene.seconds(1.0f);
    EXPECT_EQ(scene.rider->current, 0);
    EXPECT_EQ(scene.rider->waypoint(0), nullptr);
}

// The four strings hold one digit per bike, counted from the left. A 2 in the first marks the bike
// in use, and the digits at the same position in the others are its upgrade levels.
struct ProfileCase {
    const char* bikes;
    const char* speed;
    const char* accel;
    const char* turn;
    int paintedBike;  // 1-based "Bike-n"
    float topSpeed;
    float accelRate;
    float rotationSpeed;
};

TEST(CyclistSetup, EquippedBikeAndUpgradesFromTheProfile) {
    // For bike 1 a level adds 0.25 speed, 0.1 acceleration and 0.65 turning: levels 3, 2 and 1
    // give 10 + 0.75, 1 + 0.2 and 41 + 0.65. In "20202" the last 2 wins, hence bike 5. In the
    // fourth row the 9 and the 7 count as level 0, as does the missing fourth digit of "000".
    const ProfileCase cases[] = {
        {"00200", "00300", "00000", "00400", 3, 12.75f, 1.8f, 49.6f},
        {"20202", "00005", "00005", "00005", 5, 15.25f, 3.1f, 58.25f},
        {"11111", "30000", "20000", "10000", 1, 10.75f, 1.2f, 41.65f},  // no '2': bike 1
        // Edited outside the game: a stray digit reads as 0, a short string is padded.
        {"00020", "00090", "000", "0007", 4, 13.0f, 2.2f, 50.0f},
        {"2", "5", "5", "5", 1, 11.25f, 1.5f, 44.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bikes);
        RiderScene scene;
        Prefs& prefs = scene.engine.prefs();
        prefs.setString(ProfileKeys::Bikes, c.bikes);
        prefs.setString(ProfileKeys::Speed, c.speed);
        prefs.setString(ProfileKeys::Accel, c.accel);
        prefs.setString(ProfileKeys::Turn, c.turn);
        auto paint = std::make_shared<Material>("paint");
        // Only the paint for the expected bike is registered, under the name the setup has to look
        // up, so choosing another bike would leave the old material in place.
        scene.engine.resources().add<Material>("Bike-" + std::to_string(c.paintedBike), paint);
        auto& r1 = scene.player->addComponent<MeshRenderer>();
        r1.setMaterials({std::make_shared<Material>("old"), std::make_shared<Material>("tyre")});
        scene.rider->bike1 = &r1;
        scene.step();
        EXPECT_NEAR(scene.rider->topSpeed, c.topSpeed, 1e-4f);
        EXPECT_NEAR(scene.rider->accelRate, c.accelRate, 1e-4f);
        EXPECT_NEAR(scene.rider->rotationSpeed, c.rotationSpeed, 1e-4f);
        // Slot 0 takes the paint and slot 1 keeps its material, so the order of a bike's materials
        // matters.
        EXPECT_EQ(r1.material(0), paint.get());
        EXPECT_EQ(r1.material(1)->name(), "tyre");
        // The stored profile is only read.
        EXPECT_EQ(prefs.getString(ProfileKeys::Bikes), c.bikes);
        EXPECT_EQ(prefs.getString(ProfileKeys::Speed), c.speed);
        EXPECT_EQ(prefs.getString(ProfileKeys::Accel), c.accel);
    }
}

TEST(CyclistSetup, EndlessRidesTheFixedBikeButWearsTheKit) {
    RiderScene scene(40, 5, "Endless");
    Prefs& prefs = scene.engine.prefs();
    prefs.setString(ProfileKeys::Bikes, "00002");
    prefs.setString(ProfileKeys::Speed, "00005");
    prefs.setString(ProfileKeys::M1, "FF0000");
    prefs.setInt(ProfileKeys::Control, 1);
    auto old = std::make_shared<Material>("old");
    auto& r1 = scene.player->addComponent<MeshRenderer>();
    r1.setMaterials({old});
    scene.rider->bike1 = &r1;
    // Registered so that the paint could be found; the old material must still stay, because
    // Endless ignores the equipped bike.
    scene.engine.resources().add<Material>("Bike-5", std::make_shared<Material>("paint"));
    // Neither the defaults nor bike 5's figures, so a profile value written over them would show.
    scene.rider->topSpeed = 18.0f;  // the scene's value stays
    scene.rider->rotationSpeed = 45.0f;
    scene.step();
    const CyclistController& r = *scene.rider;
    EXPECT_EQ(r.gameMode, EndlessMode);
    EXPECT_FLOAT_EQ(r.accelRate, 0.11f);
    EXPECT_FLOAT_EQ(r.minSpeed, 9.5f);
    // The ride begins at the minimum speed, not from a standstill.
    EXPECT_FLOAT_EQ(r.speed, 9.5f);
    EXPECT_FLOAT_EQ(r.topSpeed, 18.0f);
    EXPECT_FLOAT_EQ(r.rotationSpeed, 45.0f);
    EXPECT_EQ(r1.material(0), old.get());
    EXPECT_EQ(r.maillot1, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.control, 1);
}

// A stage type with no mode of its own leaves the scene's value alone, as "Peloton" does with 4.
// The speed check shows that these types still use the profile bike, unlike Endless.
TEST(CyclistSetup, GameModeFromTheStageTypeOrTheScenesValue) {
    const struct {
        const char* type;
        int sceneMode;
        int expected;
    } cases[] = {{"Survival", 0, SurvivalMode},
                 {"EscapedMountCars", 0, PlainMode},
                 {"Specs", 0, SpecsMode},
                 {"Energy", 0, EnergyMode},
                 {"Peloton", 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        RiderScene scene(40, 5, c.type);
        scene.rider->gameMode = c.sceneMode;
        scene.step();
        EXPECT_EQ(scene.rider->gameMode, c.expected);
        EXPECT_FLOAT_EQ(scene.rider->topSpeed, 10.0f);
    }
}

TEST(CyclistSetup, DressesMaterialsOneToFourWithColoursAndPatterns) {
    RiderScene scene;
    Prefs& prefs = scene.engine.prefs();
    // The four colours use different spellings on purpose: with #, with 0x, with both and with
    // neither.
    prefs.setString(ProfileKeys::M1, "#FF0000");
    prefs.setString(ProfileKeys::M2, "0x00FF00");
    prefs.setString(ProfileKeys::C1, "#0x0000FF");
    prefs.setString(ProfileKeys::C2, "808080");
    prefs.setInt(ProfileKeys::TipoMaillot, 3);
    prefs.setInt(ProfileKeys::TipoCulote, 2);
    for (int i = 0; i < 5; ++i) {
        scene.rider->materialArray.push_back(std::make_shared<Material>("m" + std::to_string(i)));
    }
    for (int i = 0; i < 4; ++i) {
        scene.rider->maillotArray.push_back(std::make_shared<Texture>());
        scene.rider->culoteArray.push_back(std::make_shared<Texture>());
    }
    scene.step();
    const auto& m = scene.rider->materialArray;
    EXPECT_EQ(m[0]->color(), glm::vec4(1.0f));  // skin and helmet untouched
    EXPECT_EQ(m[1]->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m[2]->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m[3]->color(), glm::vec4(0, 0, 1, 1));
    EXPECT_NEAR(m[4]->color().r, 128.0f / 255.0f, 1e-6f);
    // The stored pattern number counts from 1, so 3 picks index 2, and 2 picks index 1 for the
    // other garment. Patterns go on the second material of each pair, 2 and 4; material 1 gets a
    // colour but no texture.
    EXPECT_EQ(m[2]->mainTexture(), scene.rider->maillotArray[2]);
    EXPECT_EQ(m[4]->mainTexture(), scene.rider->culoteArray[1]);
    EXPECT_EQ(m[1]->mainTexture(), nullptr);
}

TEST(CyclistSetup, BadKitInTheProfileReadsSafelyAndStaysStored) {
    RiderScene scene;
    Prefs& prefs = scene.engine.prefs();
    prefs.setString(ProfileKeys::M1, "red");
    prefs.setString(ProfileKeys::C2, "#GG0000");
    // Zero and 99 are both outside the range 1 to 2 given by the arrays below, and either falls
    // back to the first texture.
    prefs.setInt(ProfileKeys::TipoMaillot, 0);
    prefs.setInt(ProfileKeys::TipoCulote, 99);
    for (int i = 0; i < 5; ++i) scene.rider->materialArray.push_back(std::make_shared<Material>());
    scene.rider->maillotArray = {std::make_shared<Texture>(), std::make_shared<Texture>()};
    scene.rider->culoteArray = {std::make_shared<Texture>(), std::make_shared<Texture>()};
    // Must exist before the step, since the message is logged during setup.
    Log::Capture log;
    scene.step();
    EXPECT_EQ(scene.rider->maillot1, glm::vec4(0, 0, 0, 1));  // the first-run colours
    EXPECT_EQ(scene.rider->culote2, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(scene.rider->materialArray[2]->mainTexture(), scene.rider->maillotArray[0]);
    EXPECT_EQ(scene.rider->materialArray[4]->mainTexture(), scene.rider->culoteArray[0]);
    EXPECT_TRUE(log.contains(Log::Level::Error, "red is not a valid color string."));
    // The fallback stays in memory; writing it back would destroy what the player had stored.
    EXPECT_EQ(prefs.getString(ProfileKeys::M1), "red");
    EXPECT_EQ(prefs.getInt(ProfileKeys::TipoCulote), 99);
    EXPECT_EQ(scene.rider->st, RiderStatus::Racing);
}

// One # is removed first, then one 0x, and exactly six hex digits in either case must remain. The
// result is opaque.
TEST(CyclistSetup, ParseReadsSixHexDigitsAfterOnePrefixOfEach) {
    const glm::vec4 red(1, 0, 0, 1);
    for (const char* text : {"FF0000", "#FF0000", "0xFF0000", "#0xFF0000", "ff0000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CyclistController::Parse(text), red);
    }
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"##FF0000", "#FF0000 is not a valid color string."},
        {"0x0xFF0000", "0xFF0000 is not a valid color string."},
        {"FF00", "FF00 is not a valid color string."},
        {"", " is not a valid color string."},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        try {
            CyclistController::Parse(c.text);
            // Reached only if no exception was thrown; an exception of another type would leave
            // the test through the framework.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace velorun
