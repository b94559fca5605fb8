/*
 * Builds the menu's 3D scenery as separate zones far apart on the x axis, and records in
 * MenuWidgets the objects the menu needs later. Roadside, garage and kit stage each get their own
 * copy of the player's cyclist through playerCyclist(). The garage and kit zones are switched off
 * once filled, while the roadside stays on. Camera viewpoints are plain objects grouped under one
 * parent per zone, and their positions repeat the layout constants used for the zones.
 */
#include "scenes/MenuWorldBuilder.h"

#include <string>

#include "art/ArtAssets.h"
#include "art/ArtLibrary.h"
#include "art/BikeModel.h"
#include "art/KitTexture.h"
#include "art/Palette.h"
#include "art/RiderModel.h"
#include "menu/BikeCatalogue.h"
#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "rider/BikeFour.h"
#include "rider/BikeFree.h"
#include "rider/BikeOne.h"
#include "rider/BikeThree.h"
#include "rider/BikeTwo.h"
#include "rider/SimplifiedController.h"
#include "scenery/Waves.h"
#include "shared/Route.h"

namespace velorun {

namespace {

constexpr glm::vec4 kSky{0.52f, 0.74f, 0.95f, 1.0f};
constexpr glm::vec4 kGrass{0.38f, 0.62f, 0.3f, 1.0f};
constexpr glm::vec4 kAsphalt{0.32f, 0.32f, 0.35f, 1.0f};
constexpr glm::vec4 kGarageFloor{0.55f, 0.55f, 0.6f, 1.0f};
constexpr glm::vec4 kGarageWall{0.86f, 0.84f, 0.8f, 1.0f};
constexpr glm::vec4 kDark{0.1f, 0.1f, 0.12f, 1.0f};  // the plinths
constexpr glm::vec4 kStageFloor{0.2f, 0.22f, 0.28f, 1.0f};
constexpr glm::vec4 kBackdrop{0.16f, 0.3f, 0.5f, 1.0f};
constexpr int kVillageRiders = 4;
constexpr glm::vec3 kPondAt{11.0f, 0.2f, 4.0f};
constexpr glm::vec2 kPondSize{9.0f, 14.0f};
// The pond plane is divided into cells so that its surface has inner vertices to heave, not just
// four corners.
constexpr int kPondCells = 18;
constexpr float kPondSwell = 0.22f;
constexpr float kPondSpeed = 1.8f;
constexpr float kPondNoise = 0.1f;
constexpr float kLoopLane = 3.2f;  // clear of the menu's own rider, whatever lane they drift to
constexpr float kLoopFrom = -40.0f;
constexpr float kLoopTo = 90.0f;
// From -40 to 90 in steps of 10 gives 14 waypoints a leg, 28 for the whole loop.
constexpr float kLoopSpacing = 10.0f;

// Each call makes a new material of its own, not one fetched from Resources, so recolouring one
// shape leaves the others alone. A null parent puts the shape at the top level, outside every
// zone.
void addShape(World& world, const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 position,
              glm::vec4 color, GameObject* parent) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setPosition(position);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.setMaterial(0, std::make_shared<Material>(name, color));
}

}  // namespace

// Each call appends one more bike list to menu.riderBikes, so a cyclist's index there follows the
// order in which the builders run. All the bikes are spawned on the same spot under the cyclist.
GameObject& MenuWorldBuilder::playerCyclist(Engine& engine, MenuWidgets& menu, GameObject* parent) {
    World& world = engine.world();
    Resources& resources = engine.resources();
    ArtLibrary art(resources);
    GameObject& cyclist = ArtAssets::empty(world, "Cyclist", parent);
    RiderModel::spawn(world, resources, art.riderMaterials(std::string(ArtLibrary::playerKitSet)),
                      &cyclist);
    // All five bikes, so equipping another in the garage shows at once; the menu's start-up
    // switches on the equipped one.
    std::vector<GameObject*>& bikes = menu.riderBikes.emplace_back();
    // Bike numbers start at 1 and list positions at 0, so bike n sits at index n - 1.
    for (int n = 1; n <= BikeCatalogue::kBikes; ++n) {
        bikes.push_back(&BikeModel::spawn(world, resources, n, &cyclist));
    }
    return cyclist;
}

RivalBakes MenuWorldBuilder::buildWorld(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    ArtLibrary art(engine.resources());
    // The other builders here make their own ArtLibrary over the same Resources without
    // registering anything, so run buildWorld() before them.
    art.registerAll();
    GameObject& sun = world.createObject("Sun");
    sun.addComponent<Light>();
    sun.transform().setEulerAngles({45.0f, -35.0f, 0.0f});

    GameObject& zone = world.createObject("MainZone");
    menu.mainZone = &zone;
    // The ground has no parent, so it stays when the main zone is switched off. Ground, road and
    // line lie at -0.01, 0 and 0.01, which keeps the flat surfaces from flickering through one
    // another.
    addShape(world, "Ground", MeshPrimitives::plane({400.0f, 400.0f}), {0, -0.01f, 0}, kGrass,
             nullptr);
    addShape(world, "Road", MeshPrimitives::plane({7.0f, 400.0f}), {0, 0.0f, 0}, kAsphalt, &zone);
    addShape(world, "Line", MeshPrimitives::plane({0.15f, 400.0f}), {0, 0.01f, 0},
             {0.95f, 0.95f, 0.9f, 1.0f}, &zone);
    GameObject& cyclist = playerCyclist(engine, menu, &zone);
    cyclist.transform().setPosition({0.4f, 0.0f, 2.0f});
    cyclist.transform().setEulerAngles({0.0f, -140.0f, 0.0f});
    // Uses the same kit set name that playerCyclist() passes for the rider, so the menu's material
    // list belongs to the kit the rider wears.
    menu.materialArray = art.riderMaterials(std::string(ArtLibrary::playerKitSet)).materialArray();
    // A roadside to ride through: trees both sides, a house and a flag by the road.
    for (int k = 0; k < 14; ++k) {
        // Even trees go left and odd ones right, 6.5 to 8.5 units from the middle of a road that
        // reaches 3.5. Tree 0 stands at x -6.5, z 6; tree 1 at x 7.5, z 11.5; tree 13 at x 7.5, z
        // 77.5.
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        GameObject& tree = art.spawn(world, ArtLibrary::Kind::Tree, k, &zone);
        tree.transform().setPosition(
            {side * (6.5f + static_cast<float>(k % 3)), 0.0f, 6.0f + 5.5f * static_cast<float>(k)});
    }
    GameObject& house = art.spawn(world, ArtLibrary::Kind::House, 2, &zone);
    house.transform().setPosition({-12.0f, 0.0f, 22.0f});
    house.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    GameObject& flag = art.spawn(world, ArtLibrary::Kind::Flag, 0, &zone);
    flag.transform().setPosition({4.2f, 0.0f, 6.0f});
    GameObject& arch = art.spawn(world, ArtLibrary::Kind::StartArch, 0, &zone);
    arch.transform().setPosition({0.0f, 0.0f, 14.0f});
    RivalBakes bakes = buildVillageRiders(engine, zone);
    buildPond(engine, zone);
    return bakes;
}

// A pond beside the road whose surface heaves.
void MenuWorldBuilder::buildPond(Engine& engine, GameObject& zone) {
    GameObject& pond = engine.world().createObject("Pond", &zone);
    pond.transform().setPosition(kPondAt);
    auto& r = pond.addComponent<MeshRenderer>();
    r.setMesh(MeshPrimitives::plane(kPondSize, kPondCells));
    r.setMaterial(0, ArtAssets::material(engine.resources(), "Pond", Palette::water,
                                         Material::Shading::Transparent));
    auto& waves = pond.addComponent<Waves>();
    waves.scale = kPondSwell;
    waves.speed = kPondSpeed;
    waves.noiseStrength = kPondNoise;
}

// Riders out on a training loop pass behind the menu: up the road on the right, back on the
// left.
RivalBakes MenuWorldBuilder::buildVillageRiders(Engine& engine, GameObject& zone) {
    World& world = engine.world();
    ArtLibrary art(engine.resources());
    GameObject& loop = world.createObject("RiderLoop", &zone);
    for (int leg = 0; leg < 2; ++leg) {
        const float x = leg == 0 ? kLoopLane : -kLoopLane;
        // The bound is inclusive, and with these whole-number steps z lands exactly on 90. A
        // fractional spacing could round past the end and lose the last waypoint.
        for (float z = kLoopFrom; z <= kLoopTo; z += kLoopSpacing) {
            GameObject& w = world.createObject("Waypoint", &loop);
            // The second leg mirrors z as 50 - z, so it runs from 90 back to -40. Child order is
            // therefore riding order: child 13 ends the right side at z 90 and child 14 starts the
            // left side at z 90.
            w.transform().setPosition({x, 0.0f, leg == 0 ? z : kLoopTo + kLoopFrom - z});
            w.transform().setEulerAngles({0.0f, leg == 0 ? 0.0f : 180.0f, 0.0f});
        }
    }
    const int points = static_cast<int>(loop.transform().childCount());
    RivalBakes bakes;
    for (int k = 0; k < kVillageRiders; ++k) {
        GameObject& rider = world.createObject("VillageRider-" + std::to_string(k + 1), &zone);
        // Spreads the riders evenly over the loop. With 28 points and 4 riders they start at
        // children 0, 7, 14 and 21, which is z -40 and 30 on the way up, then 90 and 20 on the way
        // back.
        const int first = (k * points) / kVillageRiders;
        const Transform& at = loop.transform().child(static_cast<std::size_t>(first));
        // The rider takes the waypoint's rotation as well, so it already faces along its leg.
        rider.transform().setPositionAndRotation(at.position(), at.rotation());
        // Posed here in the world, in the same order as ever; the vertices are worked out on
        // a worker.
        bakes.spawn(world, engine.resources(), k % BikeCatalogue::kBikes + 1,
                    art.riderMaterials(ArtLibrary::teamKitSet(k + 1)), zone, rider);
        auto& ride = rider.addComponent<SimplifiedController>();
        ride.waypointObject = &loop.transform();
        // The rider stands on waypoint first, so its target has to be moved on from there; the
        // point count is passed because the waypoints form a loop.
        ride.current = Route::advance(first, points);
    }
    return bakes;
}

// Each exhibited bike carries the marker of its number.
void MenuWorldBuilder::markBike(GameObject& bike, int number) {
    // Numbers 1 to 4 have their own marker and everything else falls to BikeFree. With the garage
    // counting up from 1, that is the fifth bike.
    switch (number) {
        case 1:
            bike.addComponent<BikeOne>();
            break;
        case 2:
            bike.addComponent<BikeTwo>();
            break;
        case 3:
            bike.addComponent<BikeThree>();
            break;
        case 4:
            bike.addComponent<BikeFour>();
            break;
        default:
            bike.addComponent<BikeFree>();
            break;
    }
}

// Fills the garage around x = kGarageX. Run it once per menu: the bike lists are appended to and
// not cleared first.
void MenuWorldBuilder::buildGarage(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    ArtLibrary art(engine.resources());
    GameObject& zone = world.createObject("ExpoZone");
    menu.expoZone = &zone;
    addShape(world, "GarageFloor", MeshPrimitives::box({16.0f, 0.2f, 10.0f}),
             {kGarageX, -0.1f, 0.0f}, kGarageFloor, &zone);
    addShape(world, "GarageWall", MeshPrimitives::box({16.0f, 6.0f, 0.3f}), {kGarageX, 3.0f, 3.0f},
             kGarageWall, &zone);
    for (int n = 1; n <= BikeCatalogue::kBikes; ++n) {
        GameObject& bike = art.spawn(world, ArtLibrary::Kind::Bike, n, &zone);
        bike.setName("Bike-" + std::to_string(n));
        // Centres the row on bike 3: bike 1 stands at 55.2, bike 3 at 60 and bike 5 at 64.8. The
        // 3.0 assumes five bikes, and buildViewpoints() repeats the formula, so change both
        // together.
        const float x = kGarageX + (static_cast<float>(n) - 3.0f) * kBikeSpacing;
        bike.transform().setPosition({x, 0.0f, 0.0f});
        bike.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        // The size is in the bike's own axes. After the quarter turn its 1.8 length runs along the
        // row, leaving 0.6 between neighbours at a spacing of 2.4. The centre at half the height
        // puts the bottom of the box on the floor.
        auto& box = bike.addComponent<BoxCollider>(glm::vec3(0.5f, 1.2f, 1.8f));
        box.setCenter({0.0f, 0.6f, 0.0f});
        addShape(world, "Plinth", MeshPrimitives::box({2.2f, 0.1f, 0.9f}), {x, 0.05f, 0.0f}, kDark,
                 &zone);
        markBike(bike, n);
        // Both lists grow in step, so index n - 1 means bike n in either of them.
        menu.expoBikeArray.push_back(&bike.transform());
        menu.BliksCollider.push_back(&bike);
    }
    // The player's rider waits in front of the bikes, in his own kit.
    GameObject& rider = playerCyclist(engine, menu, &zone);
    rider.setName("GarageRider");
    rider.transform().setPosition({kGarageX + 3.4f, 0.0f, -4.0f});
    rider.transform().setEulerAngles({0.0f, -120.0f, 0.0f});
    GameObject& arrow = art.spawn(world, ArtLibrary::Kind::ArrowMarker, 0, &zone);
    arrow.setName("EquippedArrow");
    // The arrow gets no position here; the menu is handed its transform to place it.
    menu.arrow = &arrow.transform();
    // Only the zone's root is switched off, so turning it back on brings the whole garage with it.
    zone.setActive(false);
}

void MenuWorldBuilder::buildKitStage(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    Resources& resources = engine.resources();
    ArtLibrary art(resources);
    GameObject& zone = world.createObject("CustomZone");
    menu.customZone = &zone;
    // The slab is 0.2 thick and centred at -0.08, so its top is at 0.02, just above the shared
    // ground. The rider below is placed at the same 0.02 to stand on it.
    addShape(world, "StageFloor", MeshPrimitives::box({40.0f, 0.2f, 14.0f}), {kKitX, -0.08f, 1.0f},
             kStageFloor, &zone);
    addShape(world, "Backdrop", MeshPrimitives::box({40.0f, 9.0f, 0.3f}), {kKitX, 4.5f, 3.2f},
             kBackdrop, &zone);
    // The player's own rider: its materials are the menu's, so every edit shows on it at once.
    GameObject& rider = playerCyclist(engine, menu, &zone);
    rider.setName("KitRider");
    rider.transform().setPosition({kKitX, 0.02f, 0.0f});
    rider.transform().setEulerAngles({0.0f, -140.0f, 0.0f});
    zone.setActive(false);

    using Garment = KitTexture::Garment;
    // Cleared first, so building the stage again does not double the patterns. Patterns count from
    // 1, so pattern p lands at index p - 1 in both arrays.
    menu.maillotArray.clear();
    menu.culoteArray.clear();
    for (int p = 1; p <= KitTexture::patternCount(Garment::Jersey); ++p) {
        menu.maillotArray.push_back(
            resources.get<Texture>(KitTexture::textureName(Garment::Jersey, p)));
    }
    for (int p = 1; p <= KitTexture::patternCount(Garment::Shorts); ++p) {
        menu.culoteArray.push_back(
            resources.get<Texture>(KitTexture::textureName(Garment::Shorts, p)));
    }
}

// Creates the camera and the spots it can take. The camera gets no position of its own here; the
// menu receives its transform and the three viewpoint groups.
void MenuWorldBuilder::buildViewpoints(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.addComponent<Camera>();
    cam.backgroundColor = kSky;
    menu.Camera3D = &camera.transform();

    // The group parents stay at the origin, so these positions are world positions. The position
    // has to be set before lookAt(), which turns the object from where it stands.
    const auto viewpoint = [&world](const char* name, GameObject& parent, glm::vec3 from,
                                    glm::vec3 to) {
        GameObject& v = world.createObject(name, &parent);
        v.transform().setPosition(from);
        v.transform().lookAt(to);
    };
    GameObject& start = world.createObject("StartCams");
    // The rider stands right of the two columns of buttons.
    viewpoint("Main", start, {-2.2f, 1.6f, -2.6f}, {0.9f, 1.1f, 3.0f});
    menu.startCams = &start.transform();
    GameObject& expo = world.createObject("ExpoCams");
    // The overview is created first, so it is child 0 of ExpoCams and bike n's viewpoint is child
    // n. Adding a viewpoint ahead of these would shift them.
    viewpoint("Overview", expo, {kGarageX, 2.8f, -8.5f}, {kGarageX, 2.1f, 0.0f});
    for (int n = 1; n <= BikeCatalogue::kBikes; ++n) {
        const float x = kGarageX + (static_cast<float>(n) - 3.0f) * kBikeSpacing;
        // Aims 1.5 to the left of the bike, so the bike appears right of the middle. For bike 1 at
        // 55.2 the camera stands at 53.7 - 0.4 = 53.3 and looks at 53.7. The temporary name string
        // lives until the call returns.
        viewpoint(("Bike" + std::to_string(n)).c_str(), expo, {x - 1.9f, 1.3f, -3.6f},
                  {x - 1.5f, 0.7f, 0.0f});
    }
    menu.expoCams = &expo.transform();
    GameObject& custom = world.createObject("CustomCams");
    // The rider stands right of the middle, clear of the kit card and the colour picker.
    viewpoint("KitView", custom, {kKitX - 2.15f, 1.45f, -3.0f}, {kKitX - 2.15f, 1.3f, 0.0f});
    menu.customCams = &custom.transform();
}

}  // namespace velorun
