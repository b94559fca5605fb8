#include "art/RiderMeshes.h"

#include <span>

#include "art/MeshBuilder.h"

namespace velorun {

namespace {

using Ring = MeshBuilder::Ring;
using Part = RiderModel::Part;

constexpr int kBodySegments = 10;
constexpr int kLimbSegments = 8;
// Skin follows the garment on the parts that wear one.
constexpr std::size_t kSkinAfterGarment = RiderMeshes::garmentSubmesh + 1;

void garment(MeshBuilder& b, std::span<const Ring> rings, MeshBuilder::LoftOptions o) {
    b.submesh(RiderMeshes::garmentSubmesh);
    b.loft(rings, o);
}

// Cross-section along Y: half width across X, half depth across Z.
Ring ringY(float y, float halfWidth, float halfDepth, float v, float z = 0.0f) {
    return {{0, y, z}, {halfWidth, 0, 0}, {0, 0, halfDepth}, v};
}

// Limb sections; the axes are turned per side so u runs round the limb with the seam on the
// inner side and the outer side at the garment's side line (0.25 right, 0.75 left).
Ring limbRing(float y, float radiusX, float radiusZ, float v, bool right) {
    float s = right ? -1.0f : 1.0f;
    return {{0, y, 0}, {s * radiusX, 0, 0}, {0, 0, s * radiusZ}, v};
}

std::shared_ptr<Mesh> hipsMesh() {
    MeshBuilder b("Rider-Hips");
    const Ring rings[] = {ringY(-0.10f, 0.12f, 0.09f, 0.55f), ringY(-0.03f, 0.16f, 0.115f, 0.72f),
                          ringY(0.05f, 0.165f, 0.12f, 0.88f), ringY(0.10f, 0.152f, 0.105f, 1.0f)};
    MeshBuilder::LoftOptions o;
    o.segments = kBodySegments;
    o.uStart = 0.25f;
    o.uEnd = 1.25f;
    garment(b, rings, o);
    return b.finish();
}

std::shared_ptr<Mesh> torsoMesh() {
    MeshBuilder b("Rider-Torso");
    const Ring rings[] = {ringY(0.0f, 0.15f, 0.10f, 0.0f),     ringY(0.15f, 0.158f, 0.112f, 0.28f),
                          ringY(0.32f, 0.175f, 0.125f, 0.58f), ringY(0.46f, 0.185f, 0.115f, 0.84f),
                          ringY(0.54f, 0.14f, 0.09f, 0.96f),   ringY(0.59f, 0.065f, 0.058f, 1.0f)};
    MeshBuilder::LoftOptions o;
    o.segments = kBodySegments;
    o.uStart = 0.25f;
    o.uEnd = 1.25f;
    garment(b, rings, o);
    b.submesh(kSkinAfterGarment);
    b.cylinder({0, 0.52f, 0.01f}, {0, 0.64f, 0.02f}, 0.048f, kLimbSegments);
    return b.finish();
}

std::shared_ptr<Mesh> headMesh() {
    MeshBuilder b("Rider-Head");
    b.submesh(0);
    b.sphere({0, 0.08f, 0.02f}, {0.085f, 0.105f, 0.10f}, 6, kBodySegments);
    b.submesh(1);
    const Ring shell[] = {ringY(0.085f, 0.105f, 0.145f, 0.0f, -0.015f),
                          ringY(0.15f, 0.10f, 0.135f, 0.4f, -0.02f),
                          ringY(0.20f, 0.08f, 0.105f, 0.7f, -0.03f),
                          ringY(0.235f, 0.04f, 0.055f, 0.9f, -0.035f),
                          {{0, 0.248f, -0.035f}, {0, 0, 0}, {0, 0, 0}, 1.0f}};
    MeshBuilder::LoftOptions o;
    o.segments = 12;
    b.loft(shell, o);
    b.submesh(3);
    const Ring band[] = {ringY(0.15f, 0.103f, 0.138f, 0.0f, -0.02f),
                         ringY(0.175f, 0.093f, 0.124f, 1.0f, -0.025f)};
    b.loft(band, o);
    b.submesh(2);
    b.box({0, 0.068f, 0.108f}, {0.17f, 0.035f, 0.03f});
    return b.finish();
}

std::shared_ptr<Mesh> armMesh(bool right) {
    MeshBuilder b(right ? "Rider-ArmR" : "Rider-ArmL");
    // Sleeves map onto the upper chest band of the pattern, below the collar.
    const Ring sleeve[] = {limbRing(0.02f, 0.062f, 0.062f, 0.9f, right),
                           limbRing(-0.08f, 0.056f, 0.056f, 0.81f, right),
                           limbRing(-0.16f, 0.05f, 0.05f, 0.72f, right)};
    MeshBuilder::LoftOptions o;
    o.segments = kLimbSegments;
    o.uStart = right ? 0.125f : 0.625f;
    o.uEnd = right ? 0.375f : 0.875f;
    garment(b, sleeve, o);
    b.submesh(kSkinAfterGarment);
    b.cone({0, -0.15f, 0}, {0, -RiderModel::upperArmLength, 0}, 0.046f, 0.04f, kLimbSegments);
    b.sphere({0, -RiderModel::upperArmLength, 0}, glm::vec3(0.04f), 4, kLimbSegments);
    return b.finish();
}

std::shared_ptr<Mesh> forearmMesh() {
    MeshBuilder b("Rider-Forearm");
    const Ring rings[] = {ringY(0.0f, 0.04f, 0.04f, 0.0f), ringY(-0.12f, 0.04f, 0.037f, 0.5f),
                          ringY(-RiderModel::forearmLength, 0.029f, 0.026f, 1.0f)};
    MeshBuilder::LoftOptions o;
    o.segments = kLimbSegments;
    b.loft(rings, o);
    return b.finish();
}

std::shared_ptr<Mesh> handMesh() {
    MeshBuilder b("Rider-Hand");
    b.sphere({0, -RiderModel::handReach, 0.005f}, {0.03f, 0.05f, 0.042f}, 4, kLimbSegments);
    return b.finish();
}

std::shared_ptr<Mesh> thighMesh(bool right) {
    MeshBuilder b(right ? "Rider-ThighR" : "Rider-ThighL");
    const Ring shorts[] = {limbRing(0.05f, 0.088f, 0.095f, 0.55f, right),
                           limbRing(-0.12f, 0.08f, 0.085f, 0.3f, right),
                           limbRing(-0.28f, 0.066f, 0.07f, 0.0f, right)};
    MeshBuilder::LoftOptions o;
    o.segments = kLimbSegments;
    o.uStart = right ? 0.0f : 0.5f;
    o.uEnd = right ? 0.5f : 1.0f;
    garment(b, shorts, o);
    b.submesh(kSkinAfterGarment);
    const float knee = -RiderModel::thighLength;
    const Ring leg[] = {ringY(-0.27f, 0.06f, 0.063f, 0.0f), ringY(knee, 0.05f, 0.052f, 1.0f)};
    MeshBuilder::LoftOptions skin;
    skin.segments = kLimbSegments;
    b.loft(leg, skin);
    b.sphere({0, knee, 0.005f}, {0.05f, 0.05f, 0.055f}, 4, kLimbSegments);
    return b.finish();
}

std::shared_ptr<Mesh> shinMesh() {
    MeshBuilder b("Rider-Shin");
    MeshBuilder::LoftOptions o;
    o.segments = kLimbSegments;
    b.submesh(0);
    const Ring calf[] = {ringY(0.0f, 0.048f, 0.05f, 0.0f),
                         ringY(-0.12f, 0.05f, 0.057f, 0.4f, -0.01f),
                         ringY(-0.30f, 0.036f, 0.038f, 1.0f)};
    b.loft(calf, o);
    b.submesh(1);
    const Ring sock[] = {ringY(-0.30f, 0.039f, 0.041f, 0.0f),
                         ringY(-RiderModel::shinLength, 0.036f, 0.038f, 1.0f)};
    b.loft(sock, o);
    return b.finish();
}

std::shared_ptr<Mesh> footMesh() {
    MeshBuilder b("Rider-Foot");
    auto ringZ = [](float z, float y, float halfWidth, float halfHeight, float v) {
        return Ring{{0, y, z}, {halfWidth, 0, 0}, {0, halfHeight, 0}, v};
    };
    const Ring shoe[] = {
        ringZ(-0.07f, -0.035f, 0.04f, 0.042f, 0.0f), ringZ(0.0f, -0.042f, 0.048f, 0.046f, 0.35f),
        ringZ(0.10f, -0.055f, 0.05f, 0.03f, 0.75f), ringZ(0.17f, -0.062f, 0.032f, 0.02f, 1.0f)};
    MeshBuilder::LoftOptions o;
    o.segments = kLimbSegments;
    b.loft(shoe, o);
    return b.finish();
}

}  // namespace

std::shared_ptr<Mesh> RiderMeshes::part(Part part) {
    switch (part) {
        case Part::Hips:
            return hipsMesh();
        case Part::Torso:
            return torsoMesh();
        case Part::Head:
            return headMesh();
        case Part::ArmL:
        case Part::ArmR:
            return armMesh(part == Part::ArmR);
        case Part::ForearmL:
        case Part::ForearmR:
            return forearmMesh();
        case Part::HandL:
        case Part::HandR:
            return handMesh();
        case Part::ThighL:
        case Part::ThighR:
            return thighMesh(part == Part::ThighR);
        case Part::ShinL:
        case Part::ShinR:
            return shinMesh();
        case Part::FootL:
        case Part::FootR:
            return footMesh();
    }
    return hipsMesh();
}

}  // namespace velorun
