#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// A small hatchback for the traffic stages. Car space: origin on the ground under the middle
// of the car, +Z forward.
// Object tree:  Car
//                 Chassis
//                   Body        tag "Car"; materials [0] paint ("Car-Paint-n"), glass, trim,
//                               headlights, tail lights
//                 FrontAxle     wheel pair; spins about local X (positive rolls forward)
//                 BackAxle
//                 LeftPos       front-left and front-right look-ahead points, just ahead of
//                 RightPos      the bumper, facing forward
class CarModel {
  public:
    static constexpr int paintCount = 4;
    static constexpr float wheelRadius = 0.31f;
    static constexpr glm::vec3 bodyCenter{0.0f, 0.76f, 0.0f};
    static constexpr glm::vec3 bodySize{1.7f, 1.44f, 3.9f};
    static constexpr float axleOffset = 1.25f;  // |z| of each axle

    static constexpr std::string_view chassisName = "Chassis";
    static constexpr std::string_view bodyName = "Body";
    static constexpr std::string_view frontAxleName = "FrontAxle";
    static constexpr std::string_view backAxleName = "BackAxle";
    static constexpr std::string_view leftPosName = "LeftPos";
    static constexpr std::string_view rightPosName = "RightPos";
    static constexpr std::string_view bodyTag = "Car";

    // "Car-Paint-1" to "Car-Paint-4"; paints wrap round.
    static std::string paintName(int paint);

    static void registerAssets(Resources& resources);
    // `paint` 0-based, wrapping.
    static GameObject& spawn(World& world, Resources& resources, int paint,
                             GameObject* parent = nullptr);

    static std::shared_ptr<Mesh> bodyMesh();
    static std::shared_ptr<Mesh> axleMesh();
};

}  // namespace velorun
