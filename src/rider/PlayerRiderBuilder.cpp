/*
 * Assembles the player object, its body, bike, physics, sounds and kit textures, and wires the
 * results into the rider component's fields. The build goes from objects to components to
 * references, because the rider can only be given pointers to parts that already exist. The
 * helpers for patterns, sounds and the thrown bike then fill in the remaining fields of that same
 * rider. Shared assets come from the resources, so a later build can find what an earlier one
 * registered.
 */
#include "rider/PlayerRiderBuilder.h"

#include "art/ArtAssets.h"
#include "art/BikeModel.h"
#include "art/KitTexture.h"
#include "art/RiderModel.h"
#include "art/SoundFactory.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MergedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "rider/CyclistController.h"
#include "rider/RiderAnimator.h"

namespace velorun {

namespace {
constexpr int kDefaultBike = 1;  // the set-up repaints it as the equipped bike
constexpr const char* kRiderSet = "Player";

// Gives null when the bike has no such part or the part has no mesh renderer, so the rider's
// renderer fields can end up null.
MeshRenderer* rendererOf(GameObject& bike, std::string_view part) {
    GameObject* o = ArtAssets::findDescendant(bike, part);
    return o ? o->getComponent<MeshRenderer>() : nullptr;
}

// Looks the clip up by name first and calls the maker only on a miss, then registers the result,
// so the next request for that name gets the same clip.
std::shared_ptr<const AudioClip> clip(Resources& resources, std::string_view name,
                                      std::shared_ptr<AudioClip> (*make)()) {
    if (auto known = resources.get<AudioClip>(name)) return known;
    std::shared_ptr<AudioClip> made = make();
    resources.add<AudioClip>(std::string(name), made);
    return made;
}
}  // namespace

CyclistController& PlayerRiderBuilder::build(World& world, Resources& resources) {
    GameObject& player = world.createObject(CyclistController::kObjectName);
    player.setTag(CyclistController::kTag);
    // Created before the anchor, which makes it child 0 and the anchor child 1.
    GameObject& body = world.createObject("Body", &player);
    GameObject& anchor = world.createObject("CameraAnchor", &player);
    anchor.transform().setLocalPosition(kCameraAnchor);
    anchor.transform().setLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});

    GameObject& bike = BikeModel::spawn(world, resources, kDefaultBike, &body);
    RiderModel::Materials materials = RiderModel::materials(resources, kRiderSet, {});
    GameObject& model = RiderModel::spawn(world, resources, materials, &body);
    // Rider and bike are posed part by part but drawn as one mesh.
    body.addComponent<MergedRenderer>();

    auto& rigidbody = player.addComponent<Rigidbody>();
    rigidbody.setMass(kMass);
    rigidbody.freezeRotation(true);  // the rider steers and pitches himself
    auto& capsule = player.addComponent<CapsuleCollider>(kCapsuleRadius, kCapsuleHeight);
    // The centre sits at half the height, 1.7 x 0.5 = 0.85, so the capsule stands on the object's
    // origin instead of being centred on it.
    capsule.setCenter({0.0f, kCapsuleHeight * 0.5f, 0.0f});
    auto& animator = player.addComponent<Animator>();
    animator.setController(RiderAnimator::controller());

    auto& rider = player.addComponent<CyclistController>();
    rider.anim = &animator;
    // The ridden bike and the parent of its renderers are the same transform here, so a change
    // through either field reaches both.
    rider.realBike = &bike.transform();
    rider.realRenderedBike = &bike.transform();
    rider.cyclistRenderer = &model.transform();
    rider.bike1 = rendererOf(bike, BikeModel::frameName);
    rider.bike2 = rendererOf(bike, BikeModel::forkName);
    // Hands over the set that the model was spawned with.
    rider.materialArray = materials.materialArray();
    givePatterns(resources, rider);
    giveSounds(player, resources, rider);
    buildThrownBike(world, resources, rider);
    return rider;
}

GameObject& PlayerRiderBuilder::buildThrownBike(World& world, Resources& resources,
                                                CyclistController& rider) {
    // Spawned without a parent, unlike the ridden bike, so it doesn't move along with the player.
    GameObject& thrown = BikeModel::spawn(world, resources, kDefaultBike);
    thrown.setName("ThrownBike");
    auto& box = thrown.addComponent<BoxCollider>(BikeModel::boundsSize);
    box.setCenter(BikeModel::boundsCenter);
    // Until a fall the bike is dormant three ways: collider off, body kinematic, object inactive.
    // Whatever throws it has to undo all three.
    box.setEnabled(false);
    auto& body = thrown.addComponent<Rigidbody>();
    body.setMass(kThrownBikeMass);
    body.setKinematic(true);
    thrown.setActive(false);
    rider.fakeBike = &thrown.transform();
    rider.fakeBike1 = rendererOf(thrown, BikeModel::frameName);
    rider.fakeBike2 = rendererOf(thrown, BikeModel::forkName);
    return thrown;
}

void PlayerRiderBuilder::giveSounds(GameObject& player, Resources& resources,
                                    CyclistController& rider) {
    auto& rolling = player.addComponent<AudioSource>(
        clip(resources, SoundFactory::kRolling, &SoundFactory::rolling), true);
    rolling.setLoop(true);
    // The loop starts with zero pitch and volume, so it is silent until the rider raises them with
    // speed.
    rolling.setPitch(0.0f);
    rolling.setVolume(0.0f);
    rider.audio = &rolling;
    // Effects get a source of their own, so they don't inherit the pitch and volume that the
    // rolling loop is driven with.
    rider.audio2 = &player.addComponent<AudioSource>();
    rider.fallClip = clip(resources, SoundFactory::kFall, &SoundFactory::fall);
}

void PlayerRiderBuilder::givePatterns(Resources& resources, CyclistController& rider) {
    using Garment = KitTexture::Garment;
    // Registration comes before the lookups below, which fetch the textures by name.
    RiderModel::registerAssets(resources);
    // Patterns are numbered from 1 but appended from index 0, so pattern 3 lands at index 2.
    for (int p = 1; p <= KitTexture::patternCount(Garment::Jersey); ++p) {
        rider.maillotArray.push_back(
            resources.get<Texture>(KitTexture::textureName(Garment::Jersey, p)));
    }
    for (int p = 1; p <= KitTexture::patternCount(Garment::Shorts); ++p) {
        rider.culoteArray.push_back(
            resources.get<Texture>(KitTexture::textureName(Garment::Shorts, p)));
    }
}

}  // namespace velorun
