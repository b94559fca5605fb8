#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace velorun {

class AssetsAhead;
class GameObject;
class Transform;
class World;

// A low-poly road cyclist in riding position, built to sit on any BikeModel (rider space is
// bike space: origin on the ground midway between the wheels, +Z forward).
//
// Parts (names are stable; the animator poses them):
//   Hips                     pelvis, hip joints; parent of the torso and thighs
//     Torso                  pivot at the waist, leaned forward
//       Head                 pivot at the neck (helmet, glasses)
//       ArmL / ArmR          pivot at the shoulder, bone along local -Y
//         ForearmL / R       pivot at the elbow
//           HandL / R        pivot at the wrist
//     ThighL / ThighR        pivot at the hip joint, bone along local -Y
//       ShinL / ShinR        pivot at the knee
//         FootL / FootR      pivot at the ankle, toes along +Z
// Limbs bend about their local X axis; poseLegs() puts the feet on the pedals for a crank
// angle (same angle as BikeModel::setCrank).
//
// Materials: every rider set has the five the kit code recolours, in this order
// (materialArray): 0 skin, 1 jersey colour 1, 2 jersey colour 2 with the pattern mask,
// 3 shorts colour 1, 4 shorts colour 2 with the pattern mask. Each garment is drawn in one
// pass: its sub-mesh has colour 1 as material and colour 2 as the renderer's overlay, whose
// main texture (the KitTexture mask of the pattern) says where colour 2 lies. Both are read
// at draw time, so recolouring or changing the pattern shows at once.
class RiderModel {
  public:
    enum class Part {
        Hips,
        Torso,
        Head,
        ArmL,
        ArmR,
        ForearmL,
        ForearmR,
        HandL,
        HandR,
        ThighL,
        ThighR,
        ShinL,
        ShinR,
        FootL,
        FootR,
    };
    static constexpr int partCount = 15;
    static constexpr std::array<std::string_view, partCount> partNames = {
        "Hips",  "Torso",  "Head",   "ArmL",  "ArmR",  "ForearmL", "ForearmR", "HandL",
        "HandR", "ThighL", "ThighR", "ShinL", "ShinR", "FootL",    "FootR"};
    static std::string_view partName(Part part) { return partNames[static_cast<int>(part)]; }

    // Body measures (metres).
    static constexpr float thighLength = 0.44f;
    static constexpr float shinLength = 0.43f;
    static constexpr float upperArmLength = 0.30f;
    static constexpr float forearmLength = 0.27f;
    static constexpr float handReach = 0.045f;   // wrist to the middle of the grip
    static constexpr float torsoLength = 0.53f;  // waist pivot to shoulder line
    static constexpr float torsoLeanDegrees = 60.0f;
    static constexpr glm::vec3 hipsPosition{0.0f, 1.02f, -0.27f};
    static constexpr float hipSpread = 0.095f;
    static constexpr float shoulderSpread = 0.18f;
    // Ankle relative to the pedal centre when the foot sits on it.
    static constexpr glm::vec3 ankleAbovePedal{0.0f, 0.075f, -0.07f};

    struct Kit {
        glm::vec4 jersey1{0.0f, 0.0f, 0.0f, 1.0f};
        glm::vec4 jersey2{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 shorts1{0.0f, 0.0f, 0.0f, 1.0f};
        glm::vec4 shorts2{1.0f, 1.0f, 1.0f, 1.0f};
        int jerseyPattern = 1;
        int shortsPattern = 1;
        int skinTone = 0;
    };

    struct Materials {
        std::shared_ptr<Material> skin, jersey1, jersey2, shorts1, shorts2;
        std::shared_ptr<Material> dark, sock, lens;
        // The five recoloured ones, in kit order.
        std::vector<std::shared_ptr<Material>> materialArray() const;
    };

    struct Parts {
        std::array<Transform*, partCount> transforms{};
        Transform* root = nullptr;
        Transform* get(Part p) const { return transforms[static_cast<int>(p)]; }
        bool complete() const;
    };

    // The material set "Rider-<set>-..." (created on first use, then shared by every rider
    // of that set), dressed in the kit the first time.
    static Materials materials(Resources& resources, const std::string& set, const Kit& kit);
    // Repaints a set: colours, pattern masks (from Resources, "Maillot-n"/"Culote-n") and skin.
    static void dress(Resources& resources, const Materials& materials, const Kit& kit);
    static void registerAssets(Resources& resources);
    // Asks for what registerAssets makes (the pattern masks and part meshes) to be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead);

    static GameObject& spawn(World& world, Resources& resources, const Materials& materials,
                             GameObject* parent = nullptr);
    static Parts findParts(GameObject& rider);

    // Feet on the pedals for this crank angle (knees bend forward). No allocation.
    static void poseLegs(const Parts& parts, float crankDegrees);
    // Hands on the bar grips (elbows out).
    static void poseArms(const Parts& parts);

    static std::shared_ptr<Mesh> partMesh(Part part);

  private:
    static void aimBone(Transform& bone, const glm::vec3& direction, const glm::vec3& sideHint);
    static void solveLimb(Transform& upper, Transform& lower, const glm::vec3& target, float l1,
                          float l2, const glm::vec3& bendHint, const glm::vec3& sideHint);
};

}  // namespace velorun
