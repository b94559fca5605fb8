/*
 * Builds the ghost once and then drives it from the race clock alone. spawn puts a bike and a
 * rider under one holder, gives both a single material and stores the parts that move. Each
 * lateUpdate looks up the pose and the metres for the current race time in the track, moves the
 * root object and turns the cranks and legs. Nothing is accumulated between frames, so a frame's
 * pose depends only on the time.
 */
#include "replay/GhostRider.h"

#include <vector>

#include "art/ArtAssets.h"
#include "art/BikeModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/MergedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "race/GameController.h"

namespace velorun {

namespace {
constexpr int kGhostBike = 1;
constexpr const char* kMaterialName = "Ghost";
}  // namespace

GhostRider& GhostRider::spawn(Engine& engine, GameController& race, GhostTrack track) {
    World& world = engine.world();
    Resources& resources = engine.resources();
    GameObject& object = world.createObject(kObjectName);
    GameObject& holder = world.createObject("Body", &object);
    GameObject& bike = BikeModel::spawn(world, resources, kGhostBike, &holder);
    GameObject& body = RiderModel::spawn(
        world, resources, RiderModel::materials(resources, kMaterialName, {}), &holder);
    // One see-through material for every part: a ghost, not a rival in colours.
    const auto look =
        ArtAssets::material(resources, kMaterialName, kColour, Material::Shading::Transparent);
    std::vector<MeshRenderer*> renderers;
    object.getComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        // At least one slot is set, so a renderer that lists no materials gets the look too.
        const std::size_t n = std::max<std::size_t>(r->materials().size(), 1);
        for (std::size_t i = 0; i < n; ++i) r->setMaterial(i, look);
        r->setCastShadows(false);
    }
    // Posed part by part, drawn as one see-through mesh.
    holder.addComponent<MergedRenderer>();
    GhostRider& ghost = object.addComponent<GhostRider>();
    ghost.race_ = &race;
    ghost.bike_ = &bike;
    ghost.parts_ = RiderModel::findParts(body);
    ghost.track_ = std::move(track);
    // The arms are posed once here; lateUpdate moves only the legs.
    if (ghost.parts_.complete()) RiderModel::poseArms(ghost.parts_);
    return ghost;
}

void GhostRider::lateUpdate() {
    if (!race_) return;
    const float raceTime = race_->session().raceTime;
    // Past the end of the track the time is clamped, so the ghost stays at its last sample.
    const GhostTrack::Pose pose = track_.poseAt(raceTime);
    transform().setPosition(pose.position);
    transform().setEulerAngles({0.0f, pose.yawDegrees, 0.0f});
    // The legs turn with the metres the best run had ridden by now.
    const float crank = track_.metersAt(raceTime) * kCrankPerMetre;
    if (bike_) BikeModel::setCrank(*bike_, crank);
    if (parts_.complete()) RiderModel::poseLegs(parts_, crank);
}

}  // namespace velorun
