/*
 * Builds a playable race scene out of its parsed data, in an order the steps depend on. build()
 * queues assets for the workers, lays the roads and fills the zones meanwhile, then collects the
 * assets and creates the spawners, camera, rider, screens and certificate, wiring them to one
 * another and to the level generator. Routes and scenery blocks are found by slot and zones by
 * number; blocks, zones and spawners start switched off. Roadside dressing draws from the engine's
 * random numbers, so adding, dropping or reordering a step that draws changes what a replay gets.
 */
#include "scenes/RaceSceneBuilder.h"

#include "scenery/Waves.h"

#include <array>
#include <cmath>
#include <string>

#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/Palette.h"
#include "art/PersonModel.h"
#include "art/RoadBuilder.h"
#include "art/SoundFactory.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatcher.h"
#include "population/PowPool.h"
#include "population/ShitGenerator.h"
#include "publisher/PublisherServices.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/LevelGenerator.h"
#include "replay/ReplayDirector.h"
#include "rider/BikeSplash.h"
#include "rider/CamController.h"
#include "rider/CyclistController.h"
#include "rider/PlayerRiderBuilder.h"
#include "scenery/RoadsideDressing.h"
#include "scenery/TerrainGround.h"
#include "scenes/PopulationTemplates.h"
#include "scenes/RaceHud.h"
#include "scenes/RaceSceneData.h"
#include "scenes/RaceTemplates.h"
#include "scenes/RouteGrounds.h"
#include "scenes/RouteScenery.h"
#include "scenes/SceneMusic.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/RaceSceneIndex.h"
#include "sharing/CertificateBuilder.h"
#include "sharing/SaveTextureToDesktop.h"

namespace velorun {

namespace {

constexpr const char* kWaterTag = "Water";
constexpr float kWaterNear = 5.0f;  // the canal starts just past the shoulder
// Measured across the road, so a canal reaches from 5 to 17 metres right of the waypoints' line.
constexpr float kWaterWidth = 12.0f;
constexpr float kWaterDepth = 1.0f;
constexpr float kWaterBelowRoad = 0.05f;
// Gentle swell on the canals, kept below the road's edge.
constexpr float kWaveHeight = 0.06f;
constexpr float kWaveSpeed = 1.6f;
constexpr float kWaveNoise = 0.08f;
// How far the visible surface hangs below the top of the canal's box. Height and noise add up to
// 0.06 + 0.08 = 0.14, just inside these 0.15, so raise this along with either of them.
constexpr float kWaveRoom = 0.15f;
constexpr int kWaveCells = 8;
constexpr float kFanOffset = 7.0f;
// At 4.1 metres from the waypoint the cones stand on the road's side of the canal edge at 5.
constexpr float kConeOffset = 4.1f;
constexpr glm::vec3 kConeSize{0.35f, 0.7f, 0.35f};
// Counted from 0, so this is the second child; it has to follow the order in which the rider's
// children are created.
constexpr std::size_t kCameraAnchorChild = 1;  // of the rider
constexpr float kCameraFollowRate = 10.0f;     // per second: about a metre behind at 10 m/s
constexpr float kCameraTurnRate = 6.0f;
constexpr int kEveryBlock = -1;  // no level given: every block could be shown

// What sets the scenes apart to the eye: buildRoutes() takes the ground style, build() the sky
// colour for the race camera.
struct SceneLook {
    RouteScenery::Style ground;
    glm::vec4 sky;
};

// 1 the sierra, 2 the valley, 3 the high mountains.
SceneLook lookOf(int sceneIndex) {
    // Any index but 2 and 3 gets the first scene's look, so there is a style for whatever is
    // passed.
    switch (sceneIndex) {
        case 2:
            return {{8.0f, 60.0f, {0.82f, 1.0f, 0.72f, 1.0f}}, {0.55f, 0.75f, 0.95f, 1.0f}};
        case 3:
            return {{28.0f, 50.0f, {0.72f, 0.84f, 0.78f, 1.0f}}, {0.62f, 0.78f, 0.98f, 1.0f}};
        default:
            return {{14.0f, 45.0f, {0.92f, 0.9f, 0.66f, 1.0f}}, {0.5f, 0.7f, 0.92f, 1.0f}};
    }
}

// A waypoint looks along the road in the direction it is ridden (yaw only, so whatever
// stands on it stays upright); a road ridden backwards looks towards its previous point.
void orient(const std::vector<GameObject*>& points, const RaceRoute& route) {
    // Needs at least two points: with a single one on an open road, i - 1 would wrap round below
    // zero. buildRoutes() checks this before it calls.
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The heading is that of the segment leaving the point. On an open road the last point has
        // none and borrows the arriving one: of points 0 to 4, both 3 and 4 use the segment from 3
        // to 4. On a closed road point 4 looks at point 0.
        std::size_t from = i, to = i + 1;
        if (i + 1 == n) {
            if (route.closed) {
                to = 0;
            } else {
                from = i - 1;
                to = i;
            }
        }
        glm::vec3 d = points[to]->transform().position() - points[from]->transform().position();
        if (route.facingBack) d = -d;
        // Yaw 0 looks along +z and grows towards +x, hence x before z: d = (1, 0, 0) gives 90
        // degrees, (1, 0, 1) gives 45.
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        points[i]->transform().setEulerAngles({0.0f, yaw, 0.0f});
    }
}

// Scenery never moves: everything under `root` is drawn as one merged mesh per material,
// except water whose surface heaves.
void batch(GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        // Waves is what tells a moving surface from still scenery, so it has to be attached before
        // this runs. The static marks in turn must be set before combine() goes over the tree.
        if (!r->gameObject().getComponent<Waves>()) r->setStatic(true);
    }
    StaticBatcher::combine(root);
}

// A canal's surface: its own fine mesh, so it can heave.
void addWaterSurface(World& world, GameObject& canal, const std::shared_ptr<Material>& water,
                     float length) {
    GameObject& surface = world.createObject("Surface", &canal);
    // The canal's origin is the top of its collision box. This lowers only what is seen; the box
    // stays where it is.
    surface.transform().setLocalPosition({0.0f, -kWaveRoom, 0.0f});
    auto& r = surface.addComponent<MeshRenderer>();
    r.setMesh(MeshPrimitives::plane({kWaterWidth, length}, kWaveCells));
    r.setMaterial(0, water);
    auto& waves = surface.addComponent<Waves>();
    waves.scale = kWaveHeight;
    waves.speed = kWaveSpeed;
    waves.noiseStrength = kWaveNoise;
}

// A fork's other point is the waypoint's first child, facing like the waypoint.
void addForks(World& world, const std::vector<GameObject*>& points, const RaceRoute& route) {
    // Fork positions are world positions like the waypoints' own, not offsets from the parent. A
    // list shorter than the points leaves the remaining ones without a fork.
    for (std::size_t i = 0; i < points.size() && i < route.alternatives.size(); ++i) {
        if (!route.alternatives[i]) continue;
        GameObject& alt = world.createObject("Alt", points[i]);
        alt.transform().setPositionAndRotation(*route.alternatives[i],
                                               points[i]->transform().rotation());
    }
}

// Gives the waypoints alone: fork points hang one level lower, under their waypoint, and so do not
// shift the indices that zones count by.
std::vector<GameObject*> childrenOf(const GameObject& route) {
    std::vector<GameObject*> out;
    for (Transform* t : route.transform().children()) out.push_back(&t->gameObject());
    return out;
}

}  // namespace

int RaceSceneBuilder::sceneFor(int level) {
    return RaceSceneIndex::forLevel(level);
}

const char* RaceSceneBuilder::sceneName(int sceneIndex) {
    switch (sceneIndex) {
        case 1:
            return "Sierra";
        case 2:
            return "Valley";
        case 3:
            return "Alps";
        default:
            return "";
    }
}

void RaceSceneBuilder::build(Engine& engine, int sceneIndex) {
    World& world = engine.world();
    Resources& resources = engine.resources();
    // Before anything draws a random number: a replay starts from here.
    ReplayDirector::raceBuilding(engine);
    // Pure assets of the templates, the HUD and the certificate, made on workers while the
    // roads and their scenery are built here.
    AssetsAhead ahead;
    RaceTemplates::makeAhead(resources, ahead);
    RaceHud::makeAhead(resources, ahead);
    CertificateBuilder::makeAhead(resources, ahead);
    // All requests have to be in before this call, and whatever uses the results must wait for
    // finish() below.
    ahead.start();
    PublisherServices::addBridge(world);
    SceneMusic::add(
        world, SoundFactory::cached(resources, SoundFactory::kRaceLoop, &SoundFactory::raceLoop));
    RaceSceneData data;
    data.load(resources, sceneIndex);
    buildSky(engine, sceneIndex);

    Routes routes = buildRoutes(engine, data);
    // Zones are placed on waypoints, so the routes have to exist and be oriented by now.
    std::vector<GameObject*> zones = buildZones(engine, data, routes);
    // The templates, the screens and the certificate asked for these assets, so none of them may
    // be built above this point.
    ahead.finish(resources);
    RaceTemplates templates = RaceTemplates::build(world, resources);

    // Both spawner objects start switched off. The level generator later receives these objects,
    // not their components, because switching on and off works on the object.
    GameObject& obstacles = world.createObject("ShitGenerator");
    ShitGenerator& obstacleSpawner = obstacles.addComponent<ShitGenerator>();
    obstacles.setActive(false);
    GameObject& powerUps = world.createObject("PowGenerator");
    PowPool& pickupSpawner = powerUps.addComponent<PowPool>();
    powerUps.setActive(false);
    PopulationTemplates::build(world, resources, *templates.holder)
        .giveTo(obstacleSpawner, pickupSpawner, templates.rivals);

    // Camera and race controller share one object, so a lookup by the controller's object name
    // finds the camera as well.
    GameObject& camera = world.createObject(GameController::kObjectName);
    camera.setTag("MainCamera");
    Camera& view = camera.addComponent<Camera>();
    view.backgroundColor = lookOf(sceneIndex).sky;
    view.farClip = 1500.0f;
    // One session per race scene: the controller keeps it, the others reach it through the
    // controller they are handed here (or, for what the generator places, by the generator).
    GameController& race = camera.addComponent<GameController>(std::make_shared<RaceSession>());
    race.session().levelPrizes = data.prizes;
    race.session().unlockPrices = data.unlockPrices;

    CyclistController& rider = PlayerRiderBuilder::build(world, resources);
    // Rider and controller point at each other, and the spawners at the controller. The first two
    // are linked before the screens are built, since RaceHud::build() is handed both.
    race.playerController = &rider;
    rider.gameControl = &race;
    obstacleSpawner.gameControl = &race;
    pickupSpawner.gameControl = &race;
    followRider(camera, rider, *templates.splash);
    race.hud = RaceHud::build(world, race, rider);
    // The certificate has its own camera and layer; the race camera leaves that layer out.
    CertificateBuilder::Look certificate;
    certificate.bikeNumber = PlayerProfile(engine.prefs()).equippedBike();
    race.savingShot = &CertificateBuilder::build(world, resources, &race, certificate);
    // Clears one bit and keeps the rest: were the layer 5, a mask of 0xFF would become 0xDF. The
    // shift needs a layer below 32.
    view.cullingMask &= ~(1u << CertificateBuilder::kLayer);

    GameObject& holder = world.createObject(LevelGenerator::kObjectName);
    LevelGenerator& generator = holder.addComponent<LevelGenerator>();
    race.generator = &generator;
    generator.gameControl = &race;
    generator.enemyCyclist = templates.rivals;
    generator.startTemplate = templates.starts[0];
    generator.startTemplate2 = templates.starts[1];
    generator.startTemplate3 = templates.starts[2];
    generator.startTemplate4 = templates.starts[3];
    generator.endTemplate = templates.finish;
    generator.enemyCar = templates.car;
    generator.oneKm = templates.marker;
    generator.matCar = templates.carPaints;
    // Groups and blocks are indexed by route slot, zones by zone number minus one. All three may
    // hold null where the data leaves a gap.
    generator.wayPointGroups = routes.groups;
    generator.blockZones = routes.blocks;
    generator.zones = zones;
    generator.startingPoints = data.startingPoints;
    generator.shitGenerator = &obstacles;
    generator.powGenerator = &powerUps;
    // The replay director is told that the race is built only once the templates' bakes are over.
    templates.waitForBakes();
    ReplayDirector::raceBuilt(engine, race, rider);
}

void RaceSceneBuilder::followRider(GameObject& camera, CyclistController& rider,
                                   GameObject& splash) {
    auto& follow = camera.addComponent<CamController>();
    follow.target = &rider.transform().child(kCameraAnchorChild);
    // diffX takes the turning rate and diffY the following rate; swapped, the camera would turn at
    // 10 and follow at 6.
    follow.diffX = kCameraTurnRate;
    follow.diffY = kCameraFollowRate;
    rider.splash = &splash;
    // A rider without a fakeBike keeps the splash set above; only the bike's own splash component
    // is left out.
    if (!rider.fakeBike) return;
    auto& sink = rider.fakeBike->gameObject().addComponent<BikeSplash>();
    sink.player = &rider.transform();
    sink.splash = &splash;
}

void RaceSceneBuilder::buildSky(Engine& engine, int sceneIndex) {
    GameObject& sun = engine.world().createObject("Sun");
    Light& light = sun.addComponent<Light>();
    light.intensity = sceneIndex == 3 ? 1.1f : 1.0f;
    // Each scene turns the sun 25 degrees further: yaw is -35 + 25 = -10 in scene 1, 15 in scene 2
    // and 40 in scene 3, with the same tilt of 48 throughout.
    sun.transform().setEulerAngles({48.0f, -35.0f + 25.0f * static_cast<float>(sceneIndex), 0.0f});
}

RaceSceneBuilder::Routes RaceSceneBuilder::buildRoutes(Engine& engine, const RaceSceneData& data) {
    // Goes over the roads twice. The first pass creates waypoints, forks and hidden blocks and
    // gathers the roads that have scenery; the second builds and dresses that scenery from the
    // grounds worked out in between.
    World& world = engine.world();
    Routes routes;
    const int slots = data.slotCount();
    // A slot without a road stays null, so test an entry before using it.
    routes.groups.assign(static_cast<std::size_t>(slots), nullptr);
    routes.blocks.assign(static_cast<std::size_t>(slots), nullptr);
    const SceneLook look = lookOf(data.index);
    // Only the level's own block is ever shown in this race (another level loads the scene
    // afresh): the others get no road or terrain meshes. Their trees and roadside layout are
    // still worked out, since the layout draws from the race's random numbers.
    const LevelControl* control = LevelControl::find(world);
    // Without a LevelControl in the world there is no level to go by, and every road with scenery
    // gets its meshes.
    const int shown = control ? LevelGenerator::scenerySlot(control->level) : kEveryBlock;
    std::vector<std::vector<GameObject*>> points(data.routes.size());
    std::vector<RouteScenery::Road> roads;  // the roads with scenery of their own, in order
    for (std::size_t k = 0; k < data.routes.size(); ++k) {
        const RaceRoute& r = data.routes[k];
        GameObject& route = world.createObject("Route-" + std::to_string(r.slot));
        for (std::size_t i = 0; i < r.points.size(); ++i) {
            GameObject& p = world.createObject("WP-" + std::to_string(i), &route);
            p.transform().setPosition(r.points[i]);
            points[k].push_back(&p);
        }
        // A road with fewer than two points has no direction, so its waypoint keeps the rotation
        // it was created with.
        if (points[k].size() >= 2) orient(points[k], r);
        // Has to follow orient(): a fork copies its waypoint's rotation, and as its child would be
        // swung round if the waypoint turned later.
        addForks(world, points[k], r);
        routes.groups[static_cast<std::size_t>(r.slot)] = &route;

        // A backward road gets a block too, though an empty one, so blocks has an entry wherever
        // groups has one.
        GameObject& block = world.createObject("Block-" + std::to_string(r.slot));
        block.setActive(false);
        routes.blocks[static_cast<std::size_t>(r.slot)] = &block;
        // A road ridden both ways shares its scenery with its forward twin.
        if (r.facingBack) continue;
        std::vector<Transform*> transforms;
        for (GameObject* p : points[k]) transforms.push_back(&p->transform());
        // The last value says whether the road gets meshes: with shown at 4 only slot 4 does.
        roads.push_back({RoadBuilder::fromWaypoints(transforms), r.closed,
                         shown == kEveryBlock || shown == r.slot});
    }
    // The roads' ground depends on nothing else: it is worked out on helpers while the roads
    // before it are dressed.
    RouteGrounds grounds(std::move(roads), look.ground);
    // Counts forward roads only, under the same test as the first pass, which keeps ground and
    // road paired. With roads forward, backward, forward, the third takes ground 1, not 2.
    std::size_t next = 0;
    for (std::size_t k = 0; k < data.routes.size(); ++k) {
        const RaceRoute& r = data.routes[k];
        if (r.facingBack) continue;
        GameObject& block = *routes.blocks[static_cast<std::size_t>(r.slot)];
        // The last argument differs from road to road: slot 7 of scene 2 gives 207. Scenes stay
        // apart as long as slots are below 100. The result is held here because dress() only
        // borrows the pointer.
        const auto ground = RouteScenery::build(
            world, engine.resources(), points[k], grounds.take(next++), look.ground, block,
            static_cast<std::uint32_t>(data.index * 100 + r.slot));
        dress(engine, data, r, points[k], block, ground.get());
    }
    return routes;
}

void RaceSceneBuilder::dress(Engine& engine, const RaceSceneData& data, const RaceRoute& route,
                             const std::vector<GameObject*>& points, GameObject& block,
                             const GroundHeights* ground) {
    RoadsideDressing::Options dress;
    dress.parent = &block;
    dress.closed = route.closed;
    dress.groundHeights = ground;
    // The trees are looked up by name inside the block, so RouteScenery::build() must have filled
    // it first. A block without trees leaves the taken spots empty.
    if (Transform* trees = block.transform().find("Trees")) {
        dress.taken = RoadsideDressing::spotsOf(trees->gameObject(), kTreeClearance);
    }
    // Canals run beside the road on the right; nothing may stand in them.
    for (const RaceZone& zone : data.zones) {
        if (zone.slot == route.slot && zone.kind == RaceZone::Kind::Water) {
            // The stretch is given in waypoint indices; +1 is the right-hand side, where
            // fillZone() puts the canal.
            dress.keepClear.push_back({zone.from, zone.to, +1});
        }
    }
    RoadsideDressing::build(engine.world(), points, engine.random(), dress);
}

std::vector<GameObject*> RaceSceneBuilder::buildZones(Engine& engine, const RaceSceneData& data,
                                                      const Routes& routes) {
    std::vector<GameObject*> zones;
    for (const RaceZone& zone : data.zones) {
        GameObject& holder = engine.world().createObject("Zone-" + std::to_string(zone.number));
        holder.setActive(false);
        const auto slot = static_cast<std::size_t>(zone.slot);
        // A zone whose slot has no route still gets its holder, just an empty one, so its number
        // below stays filled.
        if (slot < routes.groups.size() && routes.groups[slot]) {
            fillZone(engine, zone, *routes.groups[slot], holder);
            // Comes after the zone is complete, since an object added later would not be in the
            // merged meshes.
            batch(holder);
        }
        // The level file counts zones from 1 in this order.
        const auto at = static_cast<std::size_t>(zone.number - 1);
        // The list grows as needed, and numbers that do not occur stay null: zones 1 and 3 give
        // three entries with null in the middle.
        if (zones.size() <= at) zones.resize(at + 1, nullptr);
        zones[at] = &holder;
    }
    return zones;
}

void RaceSceneBuilder::fillZone(Engine& engine, const RaceZone& zone, const GameObject& route,
                                GameObject& holder) {
    World& world = engine.world();
    Resources& resources = engine.resources();
    const std::vector<GameObject*> points = childrenOf(route);
    const auto water = ArtAssets::material(resources, "Zone Water", Palette::water,
                                           Material::Shading::Transparent);
    const auto cone = ArtAssets::material(resources, "Zone Cone", {0.98f, 0.45f, 0.1f, 1.0f});
    // Each step needs the point after it, so the last waypoint cannot start one: with 20 points, a
    // zone up to 19 ends at 18.
    const int last = std::min(zone.to, static_cast<int>(points.size()) - 2);
    for (int i = std::max(zone.from, 0); i <= last; ++i) {
        const Transform& w = points[static_cast<std::size_t>(i)]->transform();
        const Transform& next = points[static_cast<std::size_t>(i + 1)]->transform();
        const float length = glm::length(next.position() - w.position());
        const glm::vec3 middle = (w.position() + next.position()) * 0.5f;
        switch (zone.kind) {
            case RaceZone::Kind::Water: {
                // A canal along the right of the road: ride off the road and you are in it.
                GameObject& canal = world.createObject("Canal", &holder);
                canal.setTag(kWaterTag);
                // Right is as the waypoint faces, so a backward road has its canal on the opposite
                // side. The centre lies 5 + 6 = 11 metres out from the middle of the segment.
                canal.transform().setPositionAndRotation(
                    middle + w.right() * (kWaterNear + kWaterWidth * 0.5f) -
                        glm::vec3(0.0f, kWaterBelowRoad, 0.0f),
                    w.rotation());
                auto& box =
                    canal.addComponent<BoxCollider>(glm::vec3(kWaterWidth, kWaterDepth, length));
                // Moves the box down by half its depth, so that its top and not its middle lies at
                // the canal's origin.
                box.setCenter({0.0f, -kWaterDepth * 0.5f, 0.0f});
                // Five per cent longer than the segment, so that neighbouring surfaces overlap at
                // bends: 20 metres become 21, half a metre more at each end. The box keeps the
                // exact length.
                addWaterSurface(world, canal, water, length * 1.05f);
                break;
            }
            case RaceZone::Kind::Crowd:
                for (int side = -1; side <= 1; side += 2) {
                    // The 24 keeps the sum positive, as a negative remainder would be no valid
                    // variant: waypoint 0 gives 21 on the left and 27 on the right. Nothing random
                    // enters, so a zone has the same crowd in each race.
                    const int variant = (i * 7 + side * 3 + 24) % PersonModel::variantCount;
                    GameObject& fan = PersonModel::spawn(world, resources, variant, &holder);
                    // A quarter turn to the left for the fan on the right, and to the right for
                    // the one on the left, makes both face the road.
                    fan.transform().setPositionAndRotation(
                        w.position() + w.right() * (kFanOffset * static_cast<float>(side)),
                        w.rotation() *
                            Transform::fromEuler({0.0f, side > 0 ? -90.0f : 90.0f, 0.0f}));
                }
                break;
            case RaceZone::Kind::Cones:
                for (int side = -1; side <= 1; side += 2) {
                    GameObject& c = ArtAssets::part(world, "Cone", &holder,
                                                    MeshPrimitives::box(kConeSize), {cone});
                    // The box is placed by its centre, so half its height of 0.7 lifts it by 0.35
                    // to stand at the waypoint's level.
                    c.transform().setPosition(w.position() +
                                              w.right() * (kConeOffset * static_cast<float>(side)) +
                                              glm::vec3(0.0f, kConeSize.y * 0.5f, 0.0f));
                }
                break;
        }
    }
}

}  // namespace velorun
