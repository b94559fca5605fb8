#include "art/RiderModel.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "art/ArtAssets.h"
#include "art/BikeModel.h"
#include "art/KitTexture.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {

using Ring = MeshBuilder::Ring;
using Part = RiderModel::Part;

constexpr int kBodySegments = 10;
constexpr int kLimbSegments = 8;
constexpr float kHeadPitchDegrees = -8.0f;  // riders look up the road
constexpr float kFootPitchDegrees = 8.0f;
constexpr float kAnklingDegrees = 12.0f;
constexpr float kIkSlack = 1e-4f;

// Garment sub-meshes: the garment (its pattern is the renderer's overlay), then skin.
constexpr std::size_t kGarment = 0;
constexpr std::size_t kSkinAfterGarment = 1;

void garment(MeshBuilder& b, std::span<const Ring> rings, MeshBuilder::LoftOptions o) {
    b.submesh(kGarment);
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

struct PartPlacement {
    Part part;
    Part parent;  // Hips for the root's own child is marked by root = true
    bool childOfRoot;
    glm::vec3 position;
};

const PartPlacement kLayout[] = {
    {Part::Hips, Part::Hips, true, RiderModel::hipsPosition},
    {Part::Torso, Part::Hips, false, {0, 0.06f, 0}},
    {Part::Head, Part::Torso, false, {0, 0.60f, 0.02f}},
    {Part::ArmL,
     Part::Torso,
     false,
     {-RiderModel::shoulderSpread, RiderModel::torsoLength, -0.01f}},
    {Part::ArmR, Part::Torso, false, {RiderModel::shoulderSpread, RiderModel::torsoLength, -0.01f}},
    {Part::ForearmL, Part::ArmL, false, {0, -RiderModel::upperArmLength, 0}},
    {Part::ForearmR, Part::ArmR, false, {0, -RiderModel::upperArmLength, 0}},
    {Part::HandL, Part::ForearmL, false, {0, -RiderModel::forearmLength, 0}},
    {Part::HandR, Part::ForearmR, false, {0, -RiderModel::forearmLength, 0}},
    {Part::ThighL, Part::Hips, false, {-RiderModel::hipSpread, 0, 0}},
    {Part::ThighR, Part::Hips, false, {RiderModel::hipSpread, 0, 0}},
    {Part::ShinL, Part::ThighL, false, {0, -RiderModel::thighLength, 0}},
    {Part::ShinR, Part::ThighR, false, {0, -RiderModel::thighLength, 0}},
    {Part::FootL, Part::ShinL, false, {0, -RiderModel::shinLength, 0}},
    {Part::FootR, Part::ShinR, false, {0, -RiderModel::shinLength, 0}},
};

std::string meshName(Part p) {
    return "Rider-" + std::string(RiderModel::partName(p));
}

}  // namespace

std::vector<std::shared_ptr<Material>> RiderModel::Materials::materialArray() const {
    return {skin, jersey1, jersey2, shorts1, shorts2};
}

bool RiderModel::Parts::complete() const {
    if (!root) return false;
    return std::all_of(transforms.begin(), transforms.end(), [](Transform* t) { return t; });
}

std::shared_ptr<Mesh> RiderModel::partMesh(Part part) {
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

void RiderModel::registerAssets(Resources& resources) {
    using Garment = KitTexture::Garment;
    for (Garment g : {Garment::Jersey, Garment::Shorts}) {
        for (int p = 1; p <= KitTexture::patternCount(g); ++p) {
            ArtAssets::texture(resources, KitTexture::textureName(g, p),
                               [g, p] { return KitTexture::mask(g, p); });
        }
    }
    for (int i = 0; i < partCount; ++i) {
        Part p = static_cast<Part>(i);
        ArtAssets::mesh(resources, meshName(p), [p] { return partMesh(p); });
    }
    ArtAssets::material(resources, "Rider-Dark", Palette::dark);
    ArtAssets::material(resources, "Rider-Sock", Palette::sock);
    ArtAssets::material(resources, "Rider-Lens", Palette::lens);
}

RiderModel::Materials RiderModel::materials(Resources& resources, const std::string& set,
                                            const Kit& kit) {
    registerAssets(resources);
    const std::string prefix = "Rider-" + set + "-";
    const bool fresh = !resources.get<Material>(prefix + "Jersey1");
    Materials m;
    m.skin = ArtAssets::material(resources, prefix + "Skin", Palette::skins[0]);
    m.jersey1 = ArtAssets::material(resources, prefix + "Jersey1", kit.jersey1);
    m.jersey2 = ArtAssets::material(resources, prefix + "Jersey2", kit.jersey2,
                                    Material::Shading::Transparent);
    m.shorts1 = ArtAssets::material(resources, prefix + "Shorts1", kit.shorts1);
    m.shorts2 = ArtAssets::material(resources, prefix + "Shorts2", kit.shorts2,
                                    Material::Shading::Transparent);
    m.dark = resources.get<Material>("Rider-Dark");
    m.sock = resources.get<Material>("Rider-Sock");
    m.lens = resources.get<Material>("Rider-Lens");
    if (fresh) dress(resources, m, kit);
    return m;
}

void RiderModel::dress(Resources& resources, const Materials& m, const Kit& kit) {
    using Garment = KitTexture::Garment;
    registerAssets(resources);
    const int tones = static_cast<int>(Palette::skins.size());
    if (m.skin) m.skin->setColor(Palette::skins[((kit.skinTone % tones) + tones) % tones]);
    if (m.jersey1) m.jersey1->setColor(kit.jersey1);
    if (m.shorts1) m.shorts1->setColor(kit.shorts1);
    if (m.jersey2) {
        m.jersey2->setColor(kit.jersey2);
        m.jersey2->setShading(Material::Shading::Transparent);
        m.jersey2->setMainTexture(
            resources.get<Texture>(KitTexture::textureName(Garment::Jersey, kit.jerseyPattern)));
    }
    if (m.shorts2) {
        m.shorts2->setColor(kit.shorts2);
        m.shorts2->setShading(Material::Shading::Transparent);
        m.shorts2->setMainTexture(
            resources.get<Texture>(KitTexture::textureName(Garment::Shorts, kit.shortsPattern)));
    }
}

GameObject& RiderModel::spawn(World& world, Resources& resources, const Materials& m,
                              GameObject* parent) {
    registerAssets(resources);
    auto helmetStripe = m.sock;
    auto listFor = [&](Part p) -> ArtAssets::MaterialList {
        switch (p) {
            case Part::Hips:
                return {m.shorts1};
            case Part::Torso:
            case Part::ArmL:
            case Part::ArmR:
                return {m.jersey1, m.skin};
            case Part::Head:
                return {m.skin, m.jersey1, m.lens, helmetStripe};
            case Part::ForearmL:
            case Part::ForearmR:
                return {m.skin};
            case Part::HandL:
            case Part::HandR:
            case Part::FootL:
            case Part::FootR:
                return {m.dark};
            case Part::ThighL:
            case Part::ThighR:
                return {m.shorts1, m.skin};
            case Part::ShinL:
            case Part::ShinR:
                return {m.skin, m.sock};
        }
        return {m.skin};
    };
    // The garment's pattern in colour 2, painted over colour 1 in the same pass.
    auto patternFor = [&](Part p) -> std::shared_ptr<Material> {
        switch (p) {
            case Part::Hips:
            case Part::ThighL:
            case Part::ThighR:
                return m.shorts2;
            case Part::Torso:
            case Part::ArmL:
            case Part::ArmR:
                return m.jersey2;
            default:
                return nullptr;
        }
    };
    GameObject& rider = ArtAssets::empty(world, "Rider", parent);
    std::array<GameObject*, partCount> made{};
    for (const PartPlacement& placement : kLayout) {
        GameObject* parentObject =
            placement.childOfRoot ? &rider : made[static_cast<int>(placement.parent)];
        GameObject& part =
            ArtAssets::part(world, std::string(partName(placement.part)), parentObject,
                            resources.get<Mesh>(meshName(placement.part)), listFor(placement.part),
                            placement.position);
        if (auto pattern = patternFor(placement.part)) {
            part.getComponent<MeshRenderer>()->setOverlay(kGarment, std::move(pattern));
        }
        made[static_cast<int>(placement.part)] = &part;
    }
    made[static_cast<int>(Part::Torso)]->transform().setLocalRotation(
        glm::angleAxis(glm::radians(torsoLeanDegrees), glm::vec3(1, 0, 0)));
    made[static_cast<int>(Part::Head)]->transform().setLocalRotation(
        glm::angleAxis(glm::radians(kHeadPitchDegrees - torsoLeanDegrees), glm::vec3(1, 0, 0)));
    Parts parts = findParts(rider);
    poseArms(parts);
    poseLegs(parts, 0.0f);
    return rider;
}

RiderModel::Parts RiderModel::findParts(GameObject& rider) {
    Parts p;
    p.root = &rider.transform();
    for (int i = 0; i < partCount; ++i) {
        GameObject* o = ArtAssets::findDescendant(rider, partNames[i]);
        p.transforms[i] = o ? &o->transform() : nullptr;
    }
    return p;
}

void RiderModel::aimBone(Transform& bone, const glm::vec3& direction, const glm::vec3& sideHint) {
    float len = glm::length(direction);
    if (len < 1e-6f) return;
    glm::vec3 y = -direction / len;  // the bone runs along local -Y
    glm::vec3 x = sideHint - y * glm::dot(sideHint, y);
    if (glm::length(x) < 1e-6f) x = glm::abs(y.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    x = glm::normalize(x - y * glm::dot(x, y));
    glm::vec3 z = glm::cross(x, y);
    bone.setRotation(glm::quat_cast(glm::mat3(x, y, z)));
}

void RiderModel::solveLimb(Transform& upper, Transform& lower, const glm::vec3& target, float l1,
                           float l2, const glm::vec3& bendHint, const glm::vec3& sideHint) {
    const glm::vec3 a = upper.position();
    glm::vec3 d = target - a;
    float len = glm::length(d);
    if (len < 1e-6f) return;
    const glm::vec3 dir = d / len;
    const float reach = std::clamp(len, std::abs(l1 - l2) + kIkSlack, l1 + l2 - kIkSlack);
    const float along = (l1 * l1 - l2 * l2 + reach * reach) / (2.0f * reach);
    const float out = std::sqrt(std::max(l1 * l1 - along * along, 0.0f));
    glm::vec3 perp = bendHint - dir * glm::dot(bendHint, dir);
    perp = glm::length(perp) > 1e-6f ? glm::normalize(perp) : sideHint;
    const glm::vec3 joint = a + dir * along + perp * out;
    aimBone(upper, joint - a, sideHint);
    aimBone(lower, a + dir * reach - joint, sideHint);
}

void RiderModel::poseLegs(const Parts& parts, float crankDegrees) {
    if (!parts.complete()) return;
    const Transform& root = *parts.root;
    const glm::vec3 forward = root.forward();
    const glm::vec3 right = root.right();
    struct Leg {
        Part thigh, shin, foot;
        bool right;
    };
    static constexpr Leg kLegs[] = {{Part::ThighR, Part::ShinR, Part::FootR, true},
                                    {Part::ThighL, Part::ShinL, Part::FootL, false}};
    for (const Leg& leg : kLegs) {
        glm::vec3 pedal = BikeModel::pedalPosition(crankDegrees, leg.right);
        glm::vec3 ankle = root.transformPoint(pedal + ankleAbovePedal);
        solveLimb(*parts.get(leg.thigh), *parts.get(leg.shin), ankle, thighLength, shinLength,
                  forward, right);
        // Heel drops through the push and lifts on the way up.
        float phase = glm::radians(crankDegrees + (leg.right ? 0.0f : 180.0f));
        float pitch = kFootPitchDegrees + kAnklingDegrees * std::sin(phase);
        parts.get(leg.foot)->setRotation(root.rotation() *
                                         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
    }
}

void RiderModel::poseArms(const Parts& parts) {
    if (!parts.complete()) return;
    const Transform& root = *parts.root;
    struct Arm {
        Part upper, lower, hand;
        float side;
    };
    static constexpr Arm kArms[] = {{Part::ArmR, Part::ForearmR, Part::HandR, 1.0f},
                                    {Part::ArmL, Part::ForearmL, Part::HandL, -1.0f}};
    for (const Arm& arm : kArms) {
        glm::vec3 grip = BikeModel::handGripRight;
        grip.x *= arm.side;
        glm::vec3 target = root.transformPoint(grip);
        glm::vec3 bend = root.transformDirection(glm::vec3(arm.side * 0.7f, -0.2f, -0.4f));
        solveLimb(*parts.get(arm.upper), *parts.get(arm.lower), target, upperArmLength,
                  forearmLength + handReach, bend, root.right());
        parts.get(arm.hand)->setLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

}  // namespace velorun
