/*
 * Builds the meshes of the four tree kinds from tapered cones, jittered spheres and lofted tiers,
 * and places trees in a world. mesh() makes the geometry, registerAssets() enters meshes and
 * materials under names, and spawn() registers first and then looks the same names up, so a name
 * changed in one place must change in the other. Bark goes to sub-mesh 0 and foliage to 1, the
 * order in which spawn() passes its two materials.
 */
#include "art/TreeModel.h"

#include <array>

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

constexpr std::size_t kBark = 0;
constexpr std::size_t kFoliage = 1;
constexpr float kCrownJitter = 0.16f;

void trunk(MeshBuilder& b, float height, float baseRadius, float topRadius) {
    b.submesh(kBark);
    b.cone({0, 0, 0}, {0, height, 0}, baseRadius, topRadius, 7);
}

void blob(MeshBuilder& b, const glm::vec3& centre, const glm::vec3& radii, std::uint32_t seed) {
    b.submesh(kFoliage);
    b.sphere(centre, radii, 4, 7, true, kCrownJitter, seed);
}

// A faceted cone with a slightly ragged rim, for pine tiers.
void tier(MeshBuilder& b, float baseY, float topY, float radius, std::uint32_t seed) {
    b.submesh(kFoliage);
    // Three rings from the bottom up: a tucked-in underside, the rim, and a tip of zero radius.
    // The lowest pine tier (base 1.0, radius 1.5) starts at height 0.85 with radius 0.825, widens
    // to 1.5 at 1.0 and closes at 3.2.
    const MeshBuilder::Ring rings[] = {
        {{0, baseY - 0.15f, 0}, {radius * 0.55f, 0, 0}, {0, 0, radius * 0.55f}, 0.0f},
        {{0, baseY, 0}, {radius, 0, 0}, {0, 0, radius}, 0.2f},
        {{0, topY, 0}, {0, 0, 0}, {0, 0, 0}, 1.0f}};
    MeshBuilder::LoftOptions o;
    o.segments = 8;
    o.faceted = true;
    o.jitter = 0.1f;
    o.seed = seed;
    b.loft(rings, o);
}

// Indexed by the value of Kind, so the order here must follow the enum.
const std::array<const char*, TreeModel::variantCount> kNames = {"Broadleaf", "Pine", "Poplar",
                                                                 "Spreading"};

}  // namespace

std::string TreeModel::meshName(Kind kind) {
    return std::string("Tree-") + kNames[static_cast<int>(kind)];
}

std::shared_ptr<Mesh> TreeModel::mesh(Kind kind) {
    MeshBuilder b(meshName(kind));
    switch (kind) {
        case Kind::Broadleaf:
            trunk(b, 2.6f, 0.2f, 0.11f);
            blob(b, {0, 3.3f, 0}, {1.6f, 1.35f, 1.6f}, 1);
            blob(b, {0.8f, 2.9f, 0.4f}, {0.9f, 0.8f, 0.9f}, 2);
            blob(b, {-0.6f, 3.0f, -0.6f}, {0.95f, 0.85f, 0.9f}, 3);
            break;
        case Kind::Pine:
            trunk(b, 1.4f, 0.17f, 0.12f);
            // Each tier starts below the tip of the one under it (2.2 against 3.2, 3.3 against
            // 4.2), so no gap shows between them.
            tier(b, 1.0f, 3.2f, 1.5f, 4);
            tier(b, 2.2f, 4.2f, 1.15f, 5);
            tier(b, 3.3f, 5.2f, 0.8f, 6);
            break;
        case Kind::Poplar:
            trunk(b, 1.8f, 0.16f, 0.1f);
            blob(b, {0, 4.0f, 0}, {0.95f, 2.8f, 0.95f}, 7);
            break;
        case Kind::Spreading:
            trunk(b, 1.5f, 0.22f, 0.16f);
            // Both limbs start at 1.4, just under the trunk's top at 1.5, and end inside the main
            // crown, which hides their ends.
            b.cone({0, 1.4f, 0}, {0.8f, 2.3f, 0.2f}, 0.13f, 0.07f, 6);
            b.cone({0, 1.4f, 0}, {-0.7f, 2.2f, -0.3f}, 0.13f, 0.07f, 6);
            blob(b, {0, 2.6f, 0}, {2.1f, 0.95f, 1.9f}, 8);
            blob(b, {1.0f, 2.4f, 0.5f}, {1.1f, 0.7f, 1.0f}, 9);
            break;
    }
    return b.finish();
}

void TreeModel::registerAssets(Resources& resources) {
    ArtAssets::material(resources, "Tree-Bark", Palette::bark);
    ArtAssets::material(resources, "Tree-Pine", Palette::pine);
    for (std::size_t i = 0; i < Palette::leaves.size(); ++i) {
        ArtAssets::material(resources, "Tree-Leaf-" + std::to_string(i + 1), Palette::leaves[i]);
    }
    for (int k = 0; k < variantCount; ++k) {
        Kind kind = static_cast<Kind>(k);
        // The kind is captured by value, so the builder doesn't depend on a local of this loop.
        ArtAssets::mesh(resources, meshName(kind), [kind] { return mesh(kind); });
    }
}

GameObject& TreeModel::spawn(World& world, Resources& resources, int variant, GameObject* parent) {
    registerAssets(resources);
    // The second modulo brings negative variants into range: -1 % 4 is -1, plus 4 is 3, which
    // gives Spreading.
    const int k = ((variant % variantCount) + variantCount) % variantCount;
    const Kind kind = static_cast<Kind>(k);
    // Leaf materials are numbered from 1: Broadleaf (0) takes leaf 1, Poplar (2) leaf 3 and
    // Spreading (3) leaf 1 again.
    std::string leaf = kind == Kind::Pine ? "Tree-Pine" : "Tree-Leaf-" + std::to_string(k % 3 + 1);
    return ArtAssets::part(world, "Tree", parent, resources.get<Mesh>(meshName(kind)),
                           {resources.get<Material>("Tree-Bark"), resources.get<Material>(leaf)},
                           {0, 0, 0}, true);
}

}  // namespace velorun
