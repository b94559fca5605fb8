/*
 * Builds the start and finish arches as one procedural mesh per kind, then registers and places
 * them. Textures come first, since a material takes its texture when it is created; spawn then
 * fetches mesh and materials back from Resources by name. Those names are put together from
 * kindName, so they have to agree with the literals in registerAssets and makeAhead. makeAhead
 * requests the same textures and meshes under the same names, and it is optional: spawn registers
 * whatever is still absent.
 */
#include "art/ArchModel.h"

#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "art/SignTexture.h"
#include "art/SurfaceTexture.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

// Passed by both registerAssets and makeAhead, like the two banner makers below, so the image is
// the same whichever path makes it.
std::shared_ptr<Texture> checkerTexture() {
    return SurfaceTexture::checker(2);
}

std::shared_ptr<Texture> startBanner() {
    return SignTexture::banner("START", Palette::startArch, glm::vec4(1.0f), false);
}

std::shared_ptr<Texture> finishBanner() {
    return SignTexture::banner("FINISH", Palette::finishArch, glm::vec4(1.0f), true);
}

// Sub-mesh slots. The material list in spawn follows this order, so renumbering one means
// reordering the other.
constexpr std::size_t kArch = 0;
constexpr std::size_t kBanner = 1;
constexpr std::size_t kLine = 2;
constexpr std::size_t kBase = 3;

constexpr float kPillarRadius = 0.45f;
constexpr float kBeamRadius = 0.55f;
constexpr float kBannerHeight = 1.1f;
// Keeps the painted line just above y = 0, the road surface; at the same height the two would
// flicker through each other.
constexpr float kLineLift = 0.02f;

// Part of the asset keys: "Start" leads to "Arch-Start", "Banner-Start" and "Arch-Line-Start". A
// changed word has to change in registerAssets too.
const char* kindName(ArchModel::Kind kind) {
    return kind == ArchModel::Kind::Start ? "Start" : "Finish";
}

}  // namespace

std::shared_ptr<Mesh> ArchModel::mesh(Kind kind, float span) {
    MeshBuilder b(std::string("Arch-") + kindName(kind));
    const float hs = span * 0.5f;
    // Centre line of the beam: 5.2 clear plus the 0.55 radius gives 5.75, leaving the tube's
    // underside at exactly clearHeight.
    const float beamY = clearHeight + kBeamRadius;
    b.submesh(kArch);
    for (float side : {-1.0f, 1.0f}) {
        // Slightly bulging tubes, like an inflated arch.
        const MeshBuilder::Ring pillar[] = {
            {{side * hs, 0.0f, 0}, {kPillarRadius, 0, 0}, {0, 0, kPillarRadius}, 0.0f},
            {{side * hs, beamY * 0.5f, 0},
             {kPillarRadius * 1.08f, 0, 0},
             {0, 0, kPillarRadius * 1.08f},
             0.5f},
            {{side * hs, beamY, 0}, {kPillarRadius, 0, 0}, {0, 0, kPillarRadius}, 1.0f}};
        MeshBuilder::LoftOptions o;
        o.segments = 12;
        b.loft(pillar, o);
        // The ball has the beam's radius, 0.55 against the pillar's 0.45, so it rounds off the
        // corner where the two tubes meet.
        b.sphere({side * hs, beamY, 0}, glm::vec3(kBeamRadius), 6, 12);
    }
    b.cylinder({-hs, beamY, 0}, {hs, beamY, 0}, kBeamRadius, 12, false);
    // Banner boards hung on both faces of the beam.
    b.submesh(kBanner);
    // Half the banner width, 62% of the span: for a span of 12 this is 3.72, well inside the
    // pillars at 6.
    const float bw = span * 0.62f * 0.5f;
    // Just clear of the tube, at 0.58, and 0.01 in front of the backing box below, whose half
    // depth is 0.57. Deepening the box by more than that hides the banners.
    const float z = kBeamRadius + 0.03f;
    const float top = beamY + kBannerHeight * 0.5f, bottom = beamY - kBannerHeight * 0.5f;
    // The second board lists its corners with X reversed, so the two quads face opposite ways
    // along Z and each reads correctly to someone looking at it.
    b.quad({-bw, bottom, -z}, {-bw, top, -z}, {bw, top, -z}, {bw, bottom, -z});
    b.quad({bw, bottom, z}, {bw, top, z}, {-bw, top, z}, {-bw, bottom, z});
    // Back to the arch slot: the box filling the gap between the boards takes the arch colour and
    // shows as a 0.05 rim around the banner.
    b.submesh(kArch);
    b.box({0, beamY, 0}, {bw * 2.0f + 0.1f, kBannerHeight + 0.1f, 2.0f * kBeamRadius + 0.04f});
    // The line across the road.
    b.submesh(kLine);
    const float depth = kind == Kind::Finish ? 0.8f : 0.3f;
    // Texture repeats along the finish line: 12 / 0.8 * 0.5 = 7.5, so one repeat is 1.6 wide,
    // twice the line's depth, whatever the span. The start line has no texture and needs no
    // repeats.
    const float cells = kind == Kind::Finish ? span / depth * 0.5f : 1.0f;
    b.quad({-hs, kLineLift, -depth * 0.5f}, {-hs, kLineLift, depth * 0.5f},
           {hs, kLineLift, depth * 0.5f}, {hs, kLineLift, -depth * 0.5f}, {0, 0}, {cells, 1});
    b.submesh(kBase);
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * hs, 0.15f, 0}, {1.2f, 0.3f, 1.2f});
    }
    return b.finish();
}

void ArchModel::registerAssets(Resources& resources) {
    ArtAssets::material(resources, "Arch-Start", Palette::startArch);
    ArtAssets::material(resources, "Arch-Finish", Palette::finishArch);
    ArtAssets::material(resources, "Arch-Base", Palette::boardFrame);
    ArtAssets::material(resources, "Arch-Line-Start", Palette::roadLine);
    auto checker = ArtAssets::texture(resources, "Checker-2", checkerTexture);
    ArtAssets::material(resources, "Arch-Line-Finish", glm::vec4(1.0f), Material::Shading::Lit,
                        checker);
    auto start = ArtAssets::texture(resources, "Banner-Start", startBanner);
    auto finish = ArtAssets::texture(resources, "Banner-Finish", finishBanner);
    ArtAssets::material(resources, "Banner-Start", glm::vec4(1.0f), Material::Shading::Lit, start);
    ArtAssets::material(resources, "Banner-Finish", glm::vec4(1.0f), Material::Shading::Lit,
                        finish);
    // The maker runs only when the name is not registered yet. These shared meshes use the default
    // span; another span needs its own call to mesh.
    ArtAssets::mesh(resources, "Arch-Start", [] { return mesh(Kind::Start); });
    ArtAssets::mesh(resources, "Arch-Finish", [] { return mesh(Kind::Finish); });
}

void ArchModel::makeAhead(const Resources& resources, AssetsAhead& ahead) {
    ahead.texture(resources, "Checker-2", checkerTexture);
    ahead.texture(resources, "Banner-Start", startBanner);
    ahead.texture(resources, "Banner-Finish", finishBanner);
    ahead.mesh(resources, "Arch-Start", [] { return mesh(Kind::Start); });
    ahead.mesh(resources, "Arch-Finish", [] { return mesh(Kind::Finish); });
}

// Registering first guarantees that the lookups below find their assets; on later calls it finds
// the existing ones and changes nothing.
GameObject& ArchModel::spawn(World& world, Resources& resources, Kind kind, GameObject* parent) {
    registerAssets(resources);
    const std::string name = kindName(kind);
    return ArtAssets::part(
        world, name + "Arch", parent, resources.get<Mesh>("Arch-" + name),
        {resources.get<Material>("Arch-" + name), resources.get<Material>("Banner-" + name),
         resources.get<Material>("Arch-Line-" + name), resources.get<Material>("Arch-Base")},
        {0, 0, 0}, true);
}

}  // namespace velorun
