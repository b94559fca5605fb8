/*
 * Builds a flag from two meshes: a fixed pole and a finely divided cloth that can be deformed. The
 * pole object is the parent and the cloth hangs from it as a child. All designs share the same
 * geometry and differ only in the material on the cloth. Spawning registers the assets, attaches
 * the shared cloth mesh and then gives that cloth a mesh of its own.
 */
#include "art/FlagModel.h"

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "art/SignTexture.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

constexpr float kPoleRadius = 0.035f;

}  // namespace

// Wraps in both directions: design 6 becomes "Flag-1" and -1 becomes "Flag-6".
std::string FlagModel::materialName(int design) {
    int d = ((design % designCount) + designCount) % designCount;
    return "Flag-" + std::to_string(d + 1);
}

std::shared_ptr<Mesh> FlagModel::clothMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Flag-Cloth");
    // Front faces -Z, back faces +Z; each side is its own grid.
    for (int side = 0; side < 2; ++side) {
        const float facing = side == 0 ? -1.0f : 1.0f;
        // Index of this side's first vertex. A grid has 16 * 11 = 176 vertices, so the second side
        // starts at 176.
        const auto base = static_cast<std::uint32_t>(mesh->vertexCount());
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= columns; ++c) {
                float u = static_cast<float>(c) / columns;
                float v = 1.0f - static_cast<float>(r) / rows;
                // The cloth starts at the pole's surface, not its centre, and hangs from y = 0
                // down to -1.
                glm::vec3 p(kPoleRadius + u * clothWidth, -(1.0f - v) * clothHeight, 0.0f);
                // The back side mirrors u, so its design is not reversed when seen from behind.
                mesh->addVertex(p, {0, 0, facing}, {side == 0 ? u : 1.0f - u, v});
            }
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // A row holds columns + 1 vertices, so the vertex directly below is 16 further on.
                // The first quad uses a = base, b = base + 1, d = base + 16 and e = base + 17.
                std::uint32_t a = base + r * (columns + 1) + c;  // top-left as seen from -Z
                std::uint32_t b = a + 1;
                std::uint32_t d = a + (columns + 1);
                std::uint32_t e = d + 1;
                // Seen from -Z: d bottom-left, a top-left, b top-right, e bottom-right.
                if (side == 0) {
                    mesh->addTriangle(d, a, b);
                    mesh->addTriangle(d, b, e);
                } else {
                    // Same corners as the front but in reverse order, which turns the triangles to
                    // face +Z.
                    mesh->addTriangle(d, b, a);
                    mesh->addTriangle(d, e, b);
                }
            }
        }
    }
    // Called once, after all vertices and triangles are in place.
    mesh->markChanged();
    return mesh;
}

std::shared_ptr<Mesh> FlagModel::poleMesh() {
    MeshBuilder b("Flag-Pole");
    b.cylinder({0, 0, 0}, {0, poleHeight, 0}, kPoleRadius, 8);
    // The ball is centred slightly above the pole's end so that it covers the open tip.
    b.sphere({0, poleHeight + 0.05f, 0}, glm::vec3(0.07f), 4, 8);
    b.cylinder({0, 0, 0}, {0, 0.15f, 0}, 0.12f, 10);
    return b.finish();
}

void FlagModel::registerAssets(Resources& resources) {
    ArtAssets::material(resources, "Flag-Pole", Palette::metal);
    ArtAssets::mesh(resources, "Flag-Pole", [] { return poleMesh(); });
    ArtAssets::mesh(resources, "Flag-Cloth", [] { return clothMesh(); });
    for (int d = 0; d < designCount; ++d) {
        // Texture and material of a design share a name; the name counts from 1, while the drawing
        // function gets the index from 0.
        auto t =
            ArtAssets::texture(resources, materialName(d), [d] { return SignTexture::flag(d); });
        ArtAssets::material(resources, materialName(d), glm::vec4(1.0f), Material::Shading::Lit, t);
    }
}

GameObject& FlagModel::spawn(World& world, Resources& resources, int design, GameObject* parent) {
    registerAssets(resources);
    GameObject& flag = ArtAssets::part(world, "Flag", parent, resources.get<Mesh>("Flag-Pole"),
                                       {resources.get<Material>("Flag-Pole")}, {0, 0, 0}, true);
    // The pivot is 0.05 below the pole's top, so the undeformed cloth spans heights 3.95 down to
    // 2.95.
    GameObject& cloth = ArtAssets::part(
        world, std::string(clothName), &flag, resources.get<Mesh>("Flag-Cloth"),
        {resources.get<Material>(materialName(design))}, {0, poleHeight - 0.05f, 0});
    // Must follow the creation above, which attaches the shared mesh. Without it, moving this
    // cloth's vertices would move those of other flags.
    ArtAssets::ownMesh(cloth);
    return flag;
}

}  // namespace velorun
