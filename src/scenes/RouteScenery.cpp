/*
 * Turns a road's waypoints into ground in two stages. heightsOf() and meshesOf() each make their
 * own RoadBuilder through roadOf() and touch no World, which lets RouteGrounds run them on helper
 * threads. build() then takes the prepared Ground, puts its meshes into the scene, plants trees on
 * the same surface and hands the heights back to the caller. Both stages need the same Style,
 * since trees are spread by its reach over terrain shaped with it.
 */
#include "scenes/RouteScenery.h"

#include <string>

#include "art/ArtAssets.h"
#include "art/Palette.h"
#include "art/RoadBuilder.h"
#include "art/SurfaceTexture.h"
#include "art/TreeModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatcher.h"
#include "scenery/TerrainGround.h"

namespace velorun {

namespace {

constexpr float kRoughnessShare = 0.35f;  // of the hill height, as noise at the outer edge
constexpr float kTreeEvery = 5.0f;        // waypoints between trees
constexpr float kTreeNear = 0.15f;        // of the reach, from the road edge
constexpr float kTreeFar = 0.45f;
constexpr float kTreeSink = 0.2f;  // roots a little into the bank

// Makes one object per chunk, named like "Road-0", with the same mesh shared by renderer and
// collider. A null `tag` leaves the chunk untagged.
void addChunks(World& world, GameObject& parent, const char* name, const char* tag,
               const std::vector<std::shared_ptr<Mesh>>& chunks,
               const ArtAssets::MaterialList& looks) {
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        GameObject& chunk =
            world.createObject(std::string(name) + "-" + std::to_string(i), &parent);
        if (tag) chunk.setTag(tag);
        auto& renderer = chunk.addComponent<MeshRenderer>();
        renderer.setMesh(chunks[i]);
        renderer.setMaterials(looks);
        // Keep this ahead of the draw-only switch and the packing, so the collider takes its
        // triangles from the mesh as built.
        chunk.addComponent<MeshCollider>(chunks[i]);
        // Only drawn and collided with from here (the collider keeps its own triangles).
        chunks[i]->setDrawOnly(true);
        // Without a renderer nothing is drawn, so packing would be wasted work.
        if (world.engine().renderer()) chunks[i]->packAttributes();
    }
}

// The material as the scene has it, its texture made only the first time.
std::shared_ptr<Material> surface(Resources& resources, const std::string& name,
                                  const glm::vec4& colour, std::shared_ptr<Texture> (*make)()) {
    // On a hit `colour` and `make` are ignored, so the first caller of a name settles how it
    // looks. `make` is passed as a function to keep the texture from being generated needlessly.
    if (auto existing = resources.get<Material>(name)) return existing;
    return ArtAssets::material(resources, name, colour, Material::Shading::Lit, make());
}

void addGround(World& world, Resources& resources, const RoadBuilder::Meshes& meshes,
               const RouteScenery::Style& style, GameObject& parent) {
    const auto asphalt =
        surface(resources, "Road Asphalt", Palette::asphalt, &SurfaceTexture::asphalt);
    const auto line = ArtAssets::material(resources, "Road Line", Palette::roadLine);
    const auto gravel =
        surface(resources, "Road Shoulder", Palette::shoulder, &SurfaceTexture::gravel);
    const auto grass = surface(resources, "Ground Grass", glm::vec4(1.0f), &SurfaceTexture::grass);
    // Each scene tints its own grass.
    auto tinted = grass->copy();
    // Set on the copy: "Ground Grass" is shared by name, and tinting it directly would carry over
    // to whoever looks it up next.
    tinted->setColor(style.ground);
    addChunks(world, parent, "Road", RouteScenery::kRoadTag, meshes.road, {asphalt, line, gravel});
    // Left untagged so that probes looking for "Road" do not take the banks for asphalt.
    addChunks(world, parent, "Terrain", nullptr, meshes.terrain, {tinted});
}

}  // namespace

// The single place where a Style becomes builder settings, so heights and meshes describe the same
// surface. A hillHeight of 10 gives a roughness of 3.5.
RoadBuilder RouteScenery::roadOf(std::vector<RoadBuilder::Point> points, bool closed,
                                 const Style& style) {
    RoadBuilder::Style road;
    road.halfWidth = kRoadHalfWidth;
    road.closed = closed;
    road.terrainWidth = style.reach;
    road.terrainRise = style.hillHeight;
    road.terrainRoughness = style.hillHeight * kRoughnessShare;
    return RoadBuilder(std::move(points), road);
}

std::unique_ptr<TerrainGround> RouteScenery::heightsOf(const Road& road, const Style& style) {
    RoadBuilder builder = roadOf(road.points, road.closed, style);
    if (!builder.valid()) return nullptr;
    // The builder moves into the TerrainGround, and build() gets it back through road() to place
    // trees.
    return std::make_unique<TerrainGround>(std::move(builder));
}

RoadBuilder::Meshes RouteScenery::meshesOf(const Road& road, const Style& style,
                                           std::size_t threads) {
    if (!road.shown) return {};
    return roadOf(road.points, road.closed, style).build(threads);
}

std::unique_ptr<TerrainGround> RouteScenery::build(World& world, Resources& resources,
                                                   const std::vector<GameObject*>& waypoints,
                                                   Ground ground, const Style& style,
                                                   GameObject& parent, std::uint32_t seed) {
    if (!ground.heights) return nullptr;
    // Refers into the object that `heights` owns, so `heights` must not be moved away until the
    // trees are placed.
    const RoadBuilder& builder = ground.heights->road();
    if (ground.shown) addGround(world, resources, ground.meshes, style, parent);

    // Trees on the banks, merged into one draw per material: they never move.
    GameObject& trees = world.createObject("Trees", &parent);
    Random scatter(seed);
    const float last = static_cast<float>(waypoints.size() - 1);
    // Starts one step in and stops short of the last waypoint: with 21 waypoints, trees stand at
    // 5, 10 and 15.
    for (float at = kTreeEvery; at < last; at += kTreeEvery) {
        // Each tree draws side, distance, variant and turn in that order; adding or reordering a
        // draw changes the trees that follow for the same seed.
        const float side = scatter.value() < 0.5f ? -1.0f : 1.0f;
        const float out =
            builder.roadHalfWidth() + style.reach * scatter.range(kTreeNear, kTreeFar);
        // This point hides the Ground parameter of the same name inside the loop. With a reach of
        // 40, trees land 10.5 to 22.5 from the road's centre.
        const glm::vec3 ground = builder.surfacePoint(at, side * out);
        GameObject& tree =
            TreeModel::spawn(world, resources, scatter.range(0, TreeModel::variantCount), &trees);
        tree.transform().setPosition(ground - glm::vec3(0.0f, kTreeSink, 0.0f));
        tree.transform().setEulerAngles({0.0f, scatter.range(0.0f, 360.0f), 0.0f});
    }
    // Merging comes after every tree has its final place, and only for a road that is drawn; a
    // hidden road keeps its trees as separate objects.
    if (ground.shown) {
        std::vector<MeshRenderer*> renderers;
        trees.getComponentsInChildren(renderers, true);
        for (MeshRenderer* r : renderers) r->setStatic(true);
        StaticBatcher::combine(trees);
    }
    // A member of a parameter is not moved implicitly and a unique_ptr cannot be copied, so the
    // move must be spelled out.
    return std::move(ground.heights);
}

}  // namespace velorun
