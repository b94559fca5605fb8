#include "art/RiderModel.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/BikeModel.h"
#include "art/KitTexture.h"
#include "art/Palette.h"
#include "art/RiderMeshes.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {

using Part = RiderModel::Part;

constexpr float kHeadPitchDegrees = -8.0f;  // riders look up the road
constexpr float kFootPitchDegrees = 8.0f;
constexpr float kAnklingDegrees = 12.0f;
constexpr float kIkSlack = 1e-4f;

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
    return RiderMeshes::part(part);
}

void RiderModel::registerAssets(Resources& resources) {
    using Garment = KitTexture::Garment;
    struct Pattern {
        Garment garment;
        int number;
    };
    bool made = true;  // checked without allocating: this runs whenever a rider is spawned
    for (Garment g : {Garment::Jersey, Garment::Shorts}) {
        for (int p = 1; p <= KitTexture::patternCount(g) && made; ++p) {
            made = resources.get<Texture>(KitTexture::textureName(g, p)) != nullptr;
        }
    }
    std::vector<Pattern> patterns;
    std::vector<std::string> names;
    for (Garment g : {Garment::Jersey, Garment::Shorts}) {
        if (made) break;
        for (int p = 1; p <= KitTexture::patternCount(g); ++p) {
            patterns.push_back({g, p});
            names.push_back(KitTexture::textureName(g, p));
        }
    }
    ArtAssets::textures(resources, names, [&patterns](std::size_t i) {
        return KitTexture::mask(patterns[i].garment, patterns[i].number);
    });
    for (int i = 0; i < partCount; ++i) {
        Part p = static_cast<Part>(i);
        ArtAssets::mesh(resources, meshName(p), [p] { return partMesh(p); });
    }
    ArtAssets::material(resources, "Rider-Dark", Palette::dark);
    ArtAssets::material(resources, "Rider-Sock", Palette::sock);
    ArtAssets::material(resources, "Rider-Lens", Palette::lens);
}

void RiderModel::makeAhead(const Resources& resources, AssetsAhead& ahead) {
    using Garment = KitTexture::Garment;
    for (Garment g : {Garment::Jersey, Garment::Shorts}) {
        for (int p = 1; p <= KitTexture::patternCount(g); ++p) {
            ahead.texture(resources, KitTexture::textureName(g, p),
                          [g, p] { return KitTexture::mask(g, p); });
        }
    }
    for (int i = 0; i < partCount; ++i) {
        Part p = static_cast<Part>(i);
        ahead.mesh(resources, meshName(p), [p] { return partMesh(p); });
    }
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
            part.getComponent<MeshRenderer>()->setOverlay(RiderMeshes::garmentSubmesh,
                                                          std::move(pattern));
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
