/*
 * Builds two tent shapes and spawns one of them in a colour picked from a variant number. mesh
 * sorts its geometry into three submeshes, and spawn passes its materials in that same order, so
 * one mesh per shape serves all fabric colours. spawn calls registerAssets first because it then
 * fetches meshes and materials by name.
 */
#include "art/TentModel.h"

#include <glm/gtc/quaternion.hpp>

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

// These indices must match the order of the material list in spawn: fabric, shade, poles.
constexpr std::size_t kFabric = 0;
constexpr std::size_t kShade = 1;
constexpr std::size_t kPoles = 2;

}  // namespace

std::shared_ptr<Mesh> TentModel::mesh(Kind kind) {
    MeshBuilder b(kind == Kind::Ridge ? "Tent-Ridge" : "Tent-Dome");
    if (kind == Kind::Ridge) {
        const float hw = 0.8f, hl = 1.1f, h = 1.15f;
        // A triangular prism along Z, with a darker door on the front gable.
        const glm::vec2 gable[] = {{-hw, 0.0f}, {0.0f, h}, {hw, 0.0f}};
        b.submesh(kFabric);
        b.extrude(gable, 2.0f * hl);
        b.submesh(kShade);
        // The door floats 0.01 in front of the gable, since coplanar faces would flicker.
        b.faceTowards({0, 0, 1}, {-0.35f, 0.0f, hl + 0.01f}, {0.0f, 0.75f, hl + 0.01f},
                      {0.35f, 0.0f, hl + 0.01f});
        b.submesh(kPoles);
        for (float z : {-hl - 0.05f, hl + 0.05f}) {
            b.cylinder({0, 0, z}, {0, h + 0.15f, z}, 0.015f, 5);
        }
    } else {
        const float r = 1.3f, h = 1.1f;
        MeshBuilder::Ring rings[5];
        for (int k = 0; k < 4; ++k) {
            // The rings rise in steps of 22.5 degrees along a quarter ellipse: radii of about 1.3,
            // 1.2, 0.92 and 0.5 at heights 0, 0.42, 0.78 and 1.02.
            float a = 1.5707963f * static_cast<float>(k) / 4.0f;
            float rr = r * std::cos(a);
            rings[k] = {{0, h * std::sin(a), 0}, {rr, 0, 0}, {0, 0, rr}, k / 4.0f};
        }
        // The top ring is written out as an exact point, as the cosine of a rounded right angle
        // would leave a tiny radius. A point needs no end cap.
        rings[4] = {{0, h, 0}, {0, 0, 0}, {0, 0, 0}, 1.0f};
        MeshBuilder::LoftOptions o;
        o.segments = 10;
        o.faceted = true;
        o.capEnd = false;
        b.submesh(kFabric);
        b.loft(rings, o);
        b.submesh(kShade);
        // An arched door and a porch flap.
        b.faceTowards({0, 0.2f, 1}, {-0.38f, 0.0f, r - 0.02f}, {-0.2f, 0.72f, r - 0.28f},
                      {0.2f, 0.72f, r - 0.28f}, {0.38f, 0.0f, r - 0.02f});
        b.submesh(kPoles);
        for (float side : {-1.0f, 1.0f}) {
            // Using side for both x and z puts the two feet on one diagonal, about 1.29 from the
            // centre and so just inside the 1.3 base.
            b.cylinder({side * r * 0.7f, 0, side * r * 0.7f}, {0, h + 0.02f, 0}, 0.012f, 4);
        }
    }
    return b.finish();
}

void TentModel::registerAssets(Resources& resources) {
    for (int c = 0; c < colourCount; ++c) {
        ArtAssets::material(resources, "Tent-" + std::to_string(c + 1), Palette::tents[c]);
    }
    ArtAssets::material(resources, "Tent-Shade", glm::vec4(0.16f, 0.17f, 0.20f, 1.0f));
    ArtAssets::material(resources, "Tent-Pole", Palette::metal);
    ArtAssets::mesh(resources, "Tent-Ridge", [] { return mesh(Kind::Ridge); });
    ArtAssets::mesh(resources, "Tent-Dome", [] { return mesh(Kind::Dome); });
}

GameObject& TentModel::spawn(World& world, Resources& resources, int variant, GameObject* parent) {
    registerAssets(resources);
    // Folds any variant, negative ones included, into range: -1 becomes variantCount - 1.
    const int v = ((variant % variantCount) + variantCount) % variantCount;
    const Kind kind = v % 2 == 0 ? Kind::Ridge : Kind::Dome;
    // Shifting the colour by one after each full round stops shape and colour from repeating in
    // step. With 4 colours, for example, variants 0 and 4 are both ridge tents but take colours 0
    // and 1.
    const int colour = (v + v / colourCount) % colourCount;
    return ArtAssets::part(
        world, "Tent", parent,
        resources.get<Mesh>(kind == Kind::Ridge ? "Tent-Ridge" : "Tent-Dome"),
        {resources.get<Material>("Tent-" + std::to_string(colour + 1)),
         resources.get<Material>("Tent-Shade"), resources.get<Material>("Tent-Pole")},
        {0, 0, 0}, true);
}

}  // namespace velorun
