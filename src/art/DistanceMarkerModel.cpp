/*
 * Builds a gantry whose mesh is the same for every text, while the banner's texture and material
 * are made per text and named after it. Assets can be requested ahead of time or registered at
 * spawn; both routes use the same names, which is what ties them together. Spawning registers
 * whatever the given text needs before looking it up.
 */
#include "art/DistanceMarkerModel.h"

#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "art/SignTexture.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

constexpr float kPostRadius = 0.08f;
constexpr float kBannerHeight = 0.8f;

// One name serves both the texture and the material of a text, so equal texts lead to the same
// assets.
std::string bannerName(std::string_view text) {
    return "Marker-Banner-" + std::string(text);
}

std::shared_ptr<Texture> banner(std::string_view text) {
    return SignTexture::banner(text, glm::vec4(0.98f, 0.98f, 0.96f, 1.0f), Palette::marker, false);
}

}  // namespace

std::shared_ptr<Mesh> DistanceMarkerModel::mesh() {
    MeshBuilder b("DistanceMarker");
    const float hs = span * 0.5f;
    b.submesh(0);
    // The posts rise 0.2 above the crossbar's centre line and stand on square feet.
    for (float side : {-1.0f, 1.0f}) {
        b.cylinder({side * hs, 0, 0}, {side * hs, height + 0.2f, 0}, kPostRadius, 8);
        b.box({side * hs, 0.1f, 0}, {0.5f, 0.2f, 0.5f});
    }
    b.cylinder({-hs, height, 0}, {hs, height, 0}, kPostRadius * 0.8f, 8);
    b.submesh(1);
    const float bw = span * 0.35f;
    // The banner sits above the crossbar, from 4.7 to 5.5, rather than hanging into the road
    // space.
    const float top = height + kBannerHeight + 0.1f, bottom = height + 0.1f;
    b.quad({-bw, bottom, -0.06f}, {-bw, top, -0.06f}, {bw, top, -0.06f}, {bw, bottom, -0.06f});
    // Runs through the corners in the opposite x direction to the quad before it, so this one
    // faces +Z.
    b.quad({bw, bottom, 0.06f}, {bw, top, 0.06f}, {-bw, top, 0.06f}, {-bw, bottom, 0.06f});
    b.submesh(0);
    // A backing board in the post material. Its faces lie at 0.05, just behind the banner quads at
    // 0.06, and it shows as a 0.04 border around them.
    b.box({0, (top + bottom) * 0.5f, 0}, {2.0f * bw + 0.08f, kBannerHeight + 0.08f, 0.1f});
    // The pennant: a downward triangle on both faces.
    b.submesh(2);
    // The tip ends at 4.6 - 1.1 = 3.5, the lowest point of the gantry over the road.
    const float w = 0.7f, drop = 1.1f;
    glm::vec3 l(-w, height - 0.05f, 0), r(w, height - 0.05f, 0), tip(0, height - drop, 0);
    // The two faces are moved 0.01 apart from the centre plane so that they don't coincide.
    b.faceTowards({0, 0, -1}, l + glm::vec3(0, 0, -0.01f), r + glm::vec3(0, 0, -0.01f),
                  tip + glm::vec3(0, 0, -0.01f));
    b.faceTowards({0, 0, 1}, l + glm::vec3(0, 0, 0.01f), r + glm::vec3(0, 0, 0.01f),
                  tip + glm::vec3(0, 0, 0.01f));
    return b.finish();
}

void DistanceMarkerModel::registerAssets(Resources& resources, std::string_view text) {
    ArtAssets::material(resources, "Marker-Post", Palette::metal);
    ArtAssets::material(resources, "Marker-Pennant", Palette::marker);
    ArtAssets::mesh(resources, "DistanceMarker", [] { return mesh(); });
    std::string name = bannerName(text);
    // The lambda holds only a view, so the characters behind `text` must stay alive until it has
    // run.
    auto t = ArtAssets::texture(resources, name, [text] { return banner(text); });
    ArtAssets::material(resources, name, glm::vec4(1.0f), Material::Shading::Lit, t);
}

// Covers the mesh and the texture only; the materials are still created by registerAssets.
void DistanceMarkerModel::makeAhead(const Resources& resources, AssetsAhead& ahead,
                                    std::string_view text) {
    ahead.mesh(resources, "DistanceMarker", [] { return mesh(); });
    // The lambda owns a copy of the words, so it can run after the caller's text is gone.
    ahead.texture(resources, bannerName(text),
                  [words = std::string(text)] { return banner(words); });
}

GameObject& DistanceMarkerModel::spawn(World& world, Resources& resources, std::string_view text,
                                       GameObject* parent) {
    registerAssets(resources, text);
    // The material order follows the sub-mesh numbers: post, banner, pennant.
    return ArtAssets::part(
        world, "DistanceMarker", parent, resources.get<Mesh>("DistanceMarker"),
        {resources.get<Material>("Marker-Post"), resources.get<Material>(bannerName(text)),
         resources.get<Material>("Marker-Pennant")},
        {0, 0, 0}, true);
}

}  // namespace velorun
