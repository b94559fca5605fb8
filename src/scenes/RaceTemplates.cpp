/*
 * Sets up one hidden copy of each object a race clones. build() creates an inactive holder, and
 * each helper hangs a finished object under it and returns a reference that build() keeps as a
 * plain pointer. Rivals differ: their meshes go through the instance's own bakes_, which may still
 * be working when build() returns, so waitForBakes() has to run before a rival is used.
 * makeAhead() is the optional step before build(), requesting the same models and sign texts.
 */
#include "scenes/RaceTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "art/ArchModel.h"
#include "art/ArrowMarkerModel.h"
#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/BikeModel.h"
#include "art/CarModel.h"
#include "art/DistanceMarkerModel.h"
#include "art/FlagModel.h"
#include "art/PersonModel.h"
#include "art/RiderModel.h"
#include "art/SplashModel.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "population/CarMover.h"
#include "population/MoveWaypoints.h"
#include "race/FinishLine.h"
#include "rider/BikeArrow.h"
#include "rider/SplashEffect.h"
#include "scenery/StargazerAlpha.h"
#include "scenery/StargazerBeta.h"
#include "scenery/StargazerGamma.h"

namespace velorun {

namespace {

constexpr const char* kRivalTag = "Bike";
constexpr const char* kMarkerText = "HALFWAY";
constexpr const char* kStartText = "START";
// Measured from the road's centre: with the 4.5 half width in RouteScenery, 7.5 puts them 3 units
// beyond the asphalt.
constexpr float kRoadsideOffset = 7.5f;  // flags and fans stand just off the road
constexpr int kFansPerSide = 5;
constexpr float kFanSpacing = 1.4f;
// The start's moving ornament: a sponsor's pinwheel above the arch, or a board swinging
// under the gantry.
constexpr glm::vec3 kPinwheelBlade{3.2f, 0.45f, 0.12f};
// Half of a 3.2 blade is 1.6, so a hub 1.8 up keeps the turning tips about 0.2 above the arch's
// clear height.
constexpr float kPinwheelAbove = 1.8f;
constexpr float kPinwheelSpeed = 40.0f;  // x 3 degrees a second
constexpr float kWobbleSpeed = 60.0f;
constexpr glm::vec3 kBoard{3.0f, 0.9f, 0.1f};
constexpr float kBoardBelow = 1.2f;
constexpr float kSwingSpeed = 6.0f;  // swings about 12 degrees
constexpr glm::vec4 kOrnament{0.95f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 kOrnamentDark{0.15f, 0.35f, 0.75f, 1.0f};

// Team kits of the rival riders, and the bike each team rides.
struct Team {
    const char* set;
    RiderModel::Kit kit;
    int bike;
};
// Indexed by team number, and needs one row per kRivalTeams: a shorter list would still compile
// but leave a null `set`, from which rival() builds a std::string.
const std::array<Team, RaceTemplates::kRivalTeams> kTeams = {{
    {"Rival-Azul",
     {{0.12f, 0.28f, 0.75f, 1},
      {0.95f, 0.95f, 0.95f, 1},
      {0.08f, 0.08f, 0.1f, 1},
      {0.12f, 0.28f, 0.75f, 1},
      3,
      2,
      1},
     2},
    {"Rival-Verde",
     {{0.15f, 0.6f, 0.25f, 1},
      {0.98f, 0.85f, 0.15f, 1},
      {0.1f, 0.3f, 0.12f, 1},
      {0.98f, 0.85f, 0.15f, 1},
      5,
      3,
      2},
     3},
    {"Rival-Rojo",
     {{0.8f, 0.12f, 0.12f, 1},
      {0.1f, 0.1f, 0.1f, 1},
      {0.1f, 0.1f, 0.1f, 1},
      {0.8f, 0.12f, 0.12f, 1},
      7,
      1,
      3},
     4},
}};

}  // namespace

// The sign texts are the constants that start() and build() pass to DistanceMarkerModel::spawn;
// keep them shared, or the banner made ahead is not the one asked for later.
void RaceTemplates::makeAhead(const Resources& resources, AssetsAhead& ahead) {
    RiderModel::makeAhead(resources, ahead);
    BikeModel::makeAhead(resources, ahead);
    ArchModel::makeAhead(resources, ahead);
    DistanceMarkerModel::makeAhead(resources, ahead, kStartText);
    DistanceMarkerModel::makeAhead(resources, ahead, kMarkerText);
}

RaceTemplates RaceTemplates::build(World& world, Resources& resources) {
    RaceTemplates t;
    t.holder = &world.createObject(kHolderName);
    // Switched off before anything is parented to it, so the templates are put together beneath an
    // inactive parent.
    t.holder->setActive(false);
    for (int team = 0; team < kRivalTeams; ++team) {
        // Called on `t` because the bake work is kept in its bakes_, which leaves with the
        // returned object. Pushing in loop order makes rivals[team] match the row in kTeams, as
        // starts[kind] matches its kind below.
        t.rivals.push_back(&t.rival(world, resources, *t.holder, team));
    }
    for (int kind = 0; kind < kStartKinds; ++kind) {
        t.starts.push_back(&start(world, resources, *t.holder, kind));
    }
    t.finish = &finishLine(world, resources, *t.holder);
    t.car = &trafficCar(world, resources, *t.holder);
    t.marker = &DistanceMarkerModel::spawn(world, resources, kMarkerText, t.holder);
    t.marker->setName("DistanceMarker");
    t.splash = &SplashModel::spawn(world, resources, t.holder);
    t.splash->addComponent<SplashEffect>();
    CarModel::registerAssets(resources);
    for (int paint = 0; paint < CarModel::paintCount; ++paint) {
        // Paint names count from 1 while the vector counts from 0, so carPaints[0] holds paint 1.
        t.carPaints.push_back(resources.get<Material>(CarModel::paintName(paint + 1)));
    }
    return t;
}

// The root carries what the race acts on (tag, waypoint mover, capsule), and the visible model
// hangs below it. The team's `set` serves both as the object's name and as the name its materials
// are requested under.
GameObject& RaceTemplates::rival(World& world, Resources& resources, GameObject& holder, int team) {
    const Team& t = kTeams[static_cast<std::size_t>(team)];
    GameObject& rider = world.createObject(std::string(t.set), &holder);
    rider.setTag(kRivalTag);
    rider.addComponent<MoveWaypoints>().speed = kRivalSpeed;
    auto& body = rider.addComponent<CapsuleCollider>(kRiderRadius, kRiderHeight);
    // Raised by half the height, 0.85 of 1.7, so the capsule stands on the root's origin instead
    // of being centred on it.
    body.setCenter({0.0f, kRiderHeight * 0.5f, 0.0f});
    // The rider and bike model, baked into one mesh with its clips, is the first child, as
    // the riders' animation expects.
    const auto materials = RiderModel::materials(resources, t.set, t.kit);
    // Add no child to `rider` before this call, or the baked mesh is no longer the first one.
    bakes_.spawn(world, resources, t.bike, materials, holder, rider);
    return rider;
}

void RaceTemplates::waitForBakes() {
    bakes_.finish();
}

// Kind 1 gets the board, kind 2 a pinwheel moved by StargazerGamma, and kinds 0 and 3 one moved by
// StargazerAlpha. The moving component sits on an empty parent, so the parts below it follow
// without scripts of their own.
GameObject& RaceTemplates::ornament(World& world, Resources& resources, GameObject& start,
                                    int kind) {
    const auto bright = ArtAssets::material(resources, "Ornament", kOrnament);
    const auto dark = ArtAssets::material(resources, "Ornament Dark", kOrnamentDark);
    if (kind == 1) {
        GameObject& pivot = ArtAssets::empty(world, "Swing", &start);
        // The pivot is at the clear height and the board's centre 1.2 below, so turning the pivot
        // swings the board through an arc. At 0.9 tall, its top edge hangs 0.75 under the pivot.
        pivot.transform().setLocalPosition({0.0f, ArchModel::clearHeight, 0.0f});
        ArtAssets::part(world, "Board", &pivot, MeshPrimitives::box(kBoard), {dark},
                        {0.0f, -kBoardBelow, 0.0f});
        pivot.addComponent<StargazerBeta>().Speed = kSwingSpeed;
        return pivot;
    }
    GameObject& wheel = ArtAssets::empty(world, "Pinwheel", &start);
    wheel.transform().setLocalPosition({0.0f, ArchModel::clearHeight + kPinwheelAbove, -0.5f});
    for (int blade = 0; blade < 2; ++blade) {
        GameObject& b = ArtAssets::part(world, "Blade", &wheel, MeshPrimitives::box(kPinwheelBlade),
                                        {blade == 0 ? bright : dark});
        // The second blade is turned 90 degrees about the thin axis, which makes a flat cross of
        // one bright and one dark bar.
        b.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f * static_cast<float>(blade)});
    }
    if (kind == 2) {
        wheel.addComponent<StargazerGamma>().Speed = kWobbleSpeed;
    } else {
        wheel.addComponent<StargazerAlpha>().Speed = kPinwheelSpeed;
    }
    return wheel;
}

GameObject& RaceTemplates::start(World& world, Resources& resources, GameObject& holder, int kind) {
    GameObject& start = world.createObject("Start-" + std::to_string(kind), &holder);
    // 0 the inflatable arch, 1 a banner gantry, 2 the arch with flags, 3 the arch with fans.
    if (kind == 1) {
        DistanceMarkerModel::spawn(world, resources, kStartText, &start);
    } else {
        ArchModel::spawn(world, resources, ArchModel::Kind::Start, &start);
    }
    ornament(world, resources, start, kind);
    // The kind test in the loop condition skips the roadside for kinds 0 and 1; otherwise `side`
    // takes just -1 and 1.
    for (int side = -1; side <= 1 && kind >= 2; side += 2) {
        const float x = kRoadsideOffset * static_cast<float>(side);
        if (kind == 2) {
            for (int f = 0; f < 3; ++f) {
                GameObject& flag =
                    FlagModel::spawn(world, resources, f + (side > 0 ? 3 : 0), &start);
                // Flags 0 to 2 stand on the negative side and 3 to 5 on the positive, at z 0, -3
                // and -6, so the six indices differ.
                flag.transform().setLocalPosition({x, 0.0f, -3.0f * static_cast<float>(f)});
            }
        } else {
            for (int p = 0; p < kFansPerSide; ++p) {
                GameObject& fan =
                    PersonModel::spawn(world, resources, p * 3 + (side > 0 ? 1 : 0), &start);
                // Person indices run 0, 3, 6, 9, 12 on one side and 1, 4, 7, 10, 13 on the other,
                // so none repeats across the road. The rows reach back to z -5.6.
                fan.transform().setLocalPosition({x, 0.0f, -kFanSpacing * static_cast<float>(p)});
                // Opposite quarter turns make the two rows face opposite ways across the road.
                fan.transform().setLocalEulerAngles({0.0f, side > 0 ? -90.0f : 90.0f, 0.0f});
            }
        }
    }
    return start;
}

GameObject& RaceTemplates::finishLine(World& world, Resources& resources, GameObject& holder) {
    GameObject& finish = world.createObject("Finish", &holder);
    ArchModel::spawn(world, resources, ArchModel::Kind::Finish, &finish);
    auto& trigger =
        finish.addComponent<BoxCollider>(glm::vec3(kFinishWidth, kFinishHeight, kFinishDepth));
    // Centred at 2, the 4 high box reaches from the ground up. Its width of 12 leaves 1.5 beyond
    // each edge of the 9 wide road, so a rider on the verge still passes through it.
    trigger.setCenter({0.0f, kFinishHeight * 0.5f, 0.0f});
    trigger.setTrigger(true);
    finish.addComponent<FinishLine>();
    return finish;
}

GameObject& RaceTemplates::trafficCar(World& world, Resources& resources, GameObject& holder) {
    // Car -> Chassis -> Body: the body renderer the generator repaints and the solid box the
    // rider crashes into; the root's trigger spans the road, so drawing level counts as
    // reaching the car.
    GameObject& car = CarModel::spawn(world, resources, 0, &holder);
    car.setName("Car");
    auto& mover = car.addComponent<CarMover>();
    // These four are found by CarModel's own name constants, so renaming a part there keeps the
    // lookup in step.
    mover.frontAxis = car.transform().find(CarModel::frontAxleName);
    mover.backAxis = car.transform().find(CarModel::backAxleName);
    mover.leftPos = car.transform().find(CarModel::leftPosName);
    mover.rightPos = car.transform().find(CarModel::rightPosName);
    auto& reach = car.addComponent<BoxCollider>(kCarReachSize);
    reach.setCenter(CarModel::bodyCenter);
    reach.setTrigger(true);
    // Reached by position, not name: Chassis must stay the car's first child and Body the first
    // child of Chassis. The arrow marker is attached only after this.
    GameObject& body = car.transform().child(0).child(0).gameObject();
    body.addComponent<BoxCollider>(CarModel::bodySize).setCenter(CarModel::bodyCenter);
    ArrowMarkerModel::spawn(world, resources, &car).addComponent<BikeArrow>();
    return car;
}

}  // namespace velorun
