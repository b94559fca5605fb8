#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class AssetsAhead;
class GameObject;
class World;

// The five bikes of the garage, by number 1-5: a steel classic, an alloy road bike, an aero
// bike, a light climber and a time-trial machine. All share the contact points below, so one
// riding pose fits every bike.
//
// Bike space: origin on the ground midway between the wheels, +Z forward, +Y up, +X right.
// Object tree:  Bike
//                 Frame        paint [0] = material "Bike-n", accent, dark, metal, saddle
//                 Fork         pivot on the steering axis (head tube top); paint [0] = "Bike-n"
//                   WheelFront axle pivot; spins about local X (positive rolls forward)
//                 WheelRear    axle pivot
//                 Cranks       bottom bracket pivot; turns about local X; right arm up at 0
//                   PedalR, PedalL  counter-turned to stay level
class BikeModel {
  public:
    static constexpr int bikeCount = 5;

    static constexpr float wheelRadius = 0.34f;
    static constexpr glm::vec3 rearAxle{0.0f, 0.34f, -0.5f};
    static constexpr glm::vec3 frontAxle{0.0f, 0.34f, 0.5f};
    static constexpr glm::vec3 bottomBracket{0.0f, 0.27f, -0.09f};
    static constexpr float crankLength = 0.17f;
    static constexpr float crankSpread = 0.085f;  // |x| of each crank end
    static constexpr float pedalOffset = 0.04f;   // pedal centre beyond the crank end
    static constexpr glm::vec3 saddleTop{0.0f, 0.96f, -0.294f};
    static constexpr glm::vec3 handGripRight{0.21f, 0.89f, 0.48f};  // left: x mirrored
    static constexpr glm::vec3 steeringPivot{0.0f, 0.8207f, 0.2965f};
    static constexpr float headAngleDegrees = 72.0f;
    // Box around the whole bike, for the thrown bike's collider.
    static constexpr glm::vec3 boundsCenter{0.0f, 0.5f, 0.0f};
    static constexpr glm::vec3 boundsSize{0.45f, 1.0f, 1.75f};

    static constexpr std::string_view frameName = "Frame";
    static constexpr std::string_view forkName = "Fork";
    static constexpr std::string_view frontWheelName = "WheelFront";
    static constexpr std::string_view rearWheelName = "WheelRear";
    static constexpr std::string_view cranksName = "Cranks";
    static constexpr std::string_view pedalRightName = "PedalR";
    static constexpr std::string_view pedalLeftName = "PedalL";

    // Numbers outside 1-5 fall back to bike 1.
    static int validNumber(int number);
    // "Bike-1" to "Bike-5": the frame paint the rider set-up loads by name.
    static std::string materialName(int number);
    static std::string_view displayName(int number);

    // Centre of a pedal in bike space for a crank angle: 0 puts the right pedal at the top,
    // increasing angles pedal forward (the top of the stroke moves towards +Z).
    static glm::vec3 pedalPosition(float crankDegrees, bool right);
    // Unit direction of the steering axis, up the head tube.
    static glm::vec3 steeringAxis();

    static void registerAssets(Resources& resources);
    // Asks for the meshes registerAssets makes to be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead);
    static GameObject& spawn(World& world, Resources& resources, int number,
                             GameObject* parent = nullptr);
    // Poses a spawned bike (no allocation; parts found by name).
    static void setCrank(GameObject& bike, float crankDegrees);
    static void setWheelSpin(GameObject& bike, float degrees);
    static void setSteer(GameObject& bike, float degrees);

    static std::shared_ptr<Mesh> frameMesh(int number);
    static std::shared_ptr<Mesh> forkMesh(int number);
    static std::shared_ptr<Mesh> wheelMesh(int number, bool front);
    static std::shared_ptr<Mesh> cranksMesh();
    static std::shared_ptr<Mesh> pedalMesh(bool right);
};

}  // namespace velorun
