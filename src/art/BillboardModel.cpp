/*
 * Builds a two-sided billboard on posts and gives it one of several generated faces. All the
 * designs share one mesh and differ only in the material of sub-mesh 0, which faceName picks.
 * spawn() registers the assets first, so it can look them up by name straight away.
 */
#include "art/BillboardModel.h"

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "art/SignTexture.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

constexpr float kDepth = 0.16f;
constexpr float kFrame = 0.12f;
// Holds the face 1 cm in front of the backing box, so the two surfaces do not flicker.
constexpr float kFaceLift = 0.01f;

}  // namespace

std::string BillboardModel::faceName(int design) {
    // The remainder of a negative number is negative in C++, so the second step brings -1 round to
    // the last design.
    int d = ((design % designCount) + designCount) % designCount;
    return "Billboard-" + std::to_string(d + 1);
}

std::shared_ptr<Mesh> BillboardModel::mesh() {
    MeshBuilder b("Billboard");
    const float hw = width * 0.5f;
    const float bottom = clearance, top = clearance + height;
    const float z = kDepth * 0.5f + kFaceLift;
    // The face on both sides, each reading left to right from its own side.
    b.submesh(0);
    b.quad({-hw, bottom, -z}, {-hw, top, -z}, {hw, top, -z}, {hw, bottom, -z});
    b.quad({hw, bottom, z}, {hw, top, z}, {-hw, top, z}, {-hw, bottom, z});
    b.submesh(1);
    // The backing is kFrame larger in all, which shows as a border of 0.06 on each edge.
    b.box({0, (bottom + top) * 0.5f, 0}, {width + kFrame, height + kFrame, kDepth});
    for (float side : {-1.0f, 1.0f}) {
        // The posts run from 5 cm below ground to 5 cm above the board's lower edge, so neither
        // end shows.
        b.box({side * hw * 0.6f, clearance * 0.5f, 0}, {0.16f, clearance + 0.1f, 0.16f});
        b.box({side * hw * 0.6f, 0.05f, 0}, {0.4f, 0.1f, 0.5f});
    }
    return b.finish();
}

void BillboardModel::registerAssets(Resources& resources) {
    ArtAssets::material(resources, "Billboard-Frame", Palette::boardFrame);
    ArtAssets::mesh(resources, "Billboard", [] { return mesh(); });
    // Materials are added in design order, so finding the last one means that the faces are
    // already done and need no new textures.
    if (!resources.get<Material>(faceName(designCount - 1))) {
        std::vector<std::string> names;
        for (int d = 0; d < designCount; ++d) names.push_back(faceName(d));
        ArtAssets::textures(resources, names, [](std::size_t d) {
            return SignTexture::billboard(static_cast<int>(d));
        });
    }
    for (int d = 0; d < designCount; ++d) {
        ArtAssets::material(resources, faceName(d), glm::vec4(1.0f), Material::Shading::Lit,
                            resources.get<Texture>(faceName(d)));
    }
}

GameObject& BillboardModel::spawn(World& world, Resources& resources, int design,
                                  GameObject* parent) {
    registerAssets(resources);
    return ArtAssets::part(
        world, "Billboard", parent, resources.get<Mesh>("Billboard"),
        {resources.get<Material>(faceName(design)), resources.get<Material>("Billboard-Frame")},
        {0, 0, 0}, true);
}

}  // namespace velorun
