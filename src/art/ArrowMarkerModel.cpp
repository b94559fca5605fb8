/*
 * Makes the arrow that hovers over a bike: a flat outline extruded along +X, turned to point down,
 * and hung halfway between two empty points that mark the ends of its bob. The motion itself is
 * not done here; spawn just sets up the objects it needs, in a fixed child order.
 */
#include "art/ArrowMarkerModel.h"

#include <glm/gtc/quaternion.hpp>

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "platform/GameObject.h"

namespace velorun {

std::shared_ptr<Mesh> ArrowMarkerModel::mesh() {
    MeshBuilder b("Arrow");
    // Counter-clockwise from the tail: a shaft 0.24 wide and a head 0.64 wide, with the tip at x =
    // 0.45.
    const glm::vec2 outline[] = {{-0.55f, -0.12f}, {0.0f, -0.12f}, {0.0f, -0.32f}, {0.45f, 0.0f},
                                 {0.0f, 0.32f},    {0.0f, 0.12f},  {-0.55f, 0.12f}};
    b.extrude(outline, 0.14f);
    return b.finish();
}

void ArrowMarkerModel::registerAssets(Resources& resources) {
    ArtAssets::material(resources, "Arrow", Palette::arrow);
    ArtAssets::mesh(resources, "Arrow", [] { return mesh(); });
}

GameObject& ArrowMarkerModel::spawn(World& world, Resources& resources, GameObject* parent) {
    registerAssets(resources);
    GameObject& marker = ArtAssets::empty(world, "BikeArrow", parent);
    // Starts midway, at (3.0 + 2.2) / 2 = 2.6. The arrow is created before the two end points
    // because child order matters to the code that moves it.
    GameObject& arrow =
        ArtAssets::part(world, std::string(arrowName), &marker, resources.get<Mesh>("Arrow"),
                        {resources.get<Material>("Arrow")}, {0, (upHeight + downHeight) * 0.5f, 0});
    // Local +X onto world down.
    arrow.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    ArtAssets::empty(world, std::string(upName), &marker, {0, upHeight, 0});
    ArtAssets::empty(world, std::string(downName), &marker, {0, downHeight, 0});
    return marker;
}

}  // namespace velorun
