/*
 * Prepares the rider for a race from the route, the saved profile and the bike materials. The
 * steps write their results onto the CyclistController, which RiderFalls and the riding code then
 * read. Missing data, such as an empty route or an unknown bike material, is logged and that step
 * ends early with the rest of the set-up unaffected.
 */
#include "rider/RiderSetup.h"

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/Material.h"
#include "rider/CyclistController.h"
#include "rider/RiderKit.h"
#include "rider/RiderSetupRules.h"
#include "rider/RidingFigures.h"
#include "shared/ColorString.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceControl.h"
#include "shared/RouteLayout.h"

namespace velorun {

namespace {
constexpr std::size_t kCameraAnchor = 1;
}  // namespace

void RiderSetup::takeRoute(CyclistController& rider, const RouteLayout& layout) {
    // A pointer into the layout, not a copy, so the layout must outlive the rider's use of it.
    rider.waypointArray = &layout.waypointArray;
    // Returns before the start is worked out, since there is no waypoint count to wrap around.
    if (rider.waypointArray->empty()) {
        Log::error("CyclistController: the level's route has no waypoints");
        rider.current = 0;
        return;
    }
    rider.current =
        RiderSetupRules::startWaypoint(layout.provisionalStart, rider.waypointArray->size());
    if (Transform* start = rider.waypoint(rider.current)) {
        rider.transform().setPositionAndRotation(start->position(), start->rotation());
    }
}

void RiderSetup::placeCamera(CyclistController& rider) {
    // The camera is the object that carries the race control, and it is moved once onto the pose
    // of the rider's second child.
    GameObject* camera = rider.gameControl ? &rider.gameControl->gameObject() : nullptr;
    if (!camera || rider.transform().childCount() <= kCameraAnchor) return;
    const Transform& anchor = rider.transform().child(kCameraAnchor);
    camera->transform().setPositionAndRotation(anchor.position(), anchor.rotation());
}

void RiderSetup::dressRider(CyclistController& rider) {
    PlayerProfile profile(rider.prefs());
    rider.maillot1 = ColorString::toVec4(profile.color(ProfileKeys::M1));
    rider.maillot2 = ColorString::toVec4(profile.color(ProfileKeys::M2));
    rider.culote1 = ColorString::toVec4(profile.color(ProfileKeys::C1));
    rider.culote2 = ColorString::toVec4(profile.color(ProfileKeys::C2));
    // Pattern numbers count from 1, so a profile with none saved wears the first pattern.
    rider.maillot = rider.prefs().getInt(ProfileKeys::TipoMaillot, 1);
    rider.culote = rider.prefs().getInt(ProfileKeys::TipoCulote, 1);
    // The braces must follow the order of RiderKit::Colours: both jersey colours, then both shorts
    // colours.
    RiderKit::dress(rider.materialArray,
                    {rider.maillot1, rider.maillot2, rider.culote1, rider.culote2},
                    RiderKit::pattern(rider.maillotArray, rider.maillot),
                    RiderKit::pattern(rider.culoteArray, rider.culote));
}

void RiderSetup::paintBike(CyclistController& rider, int bikeIndex) {
    // `bikeIndex` counts from 0 but the material names from 1, so index 0 loads "Bike-1".
    std::string name = "Bike-" + std::to_string(bikeIndex + 1);
    std::shared_ptr<Material> paint = rider.resources().get<Material>(name);
    if (!paint) {
        Log::error("CyclistController: no bike material '{}'; the bike keeps its paint", name);
        return;
    }
    // The loose bike is painted too, so it matches the ridden one when a fall swaps them.
    RiderKit::paint({rider.bike1, rider.bike2, rider.fakeBike1, rider.fakeBike2}, paint);
}

void RiderSetup::readFiguresFromUpgrades(CyclistController& rider, int bikeIndex) {
    PlayerProfile profile(rider.prefs());
    // The profile's upgrade levels are kept by a bike number from 1, while RidingFigures takes the
    // index from 0.
    int bike = bikeIndex + 1;
    RidingFigures::Figures f =
        RidingFigures::figures(bikeIndex, {profile.upgradeLevel(ProfileKeys::Speed, bike),
                                           profile.upgradeLevel(ProfileKeys::Accel, bike),
                                           profile.upgradeLevel(ProfileKeys::Turn, bike)});
    // Both speeds start equal, so a change to one here must be made to the other.
    rider.topSpeed = rider.maxSpeed = f.topSpeed;
    rider.accelRate = f.accelRate;
    rider.rotationSpeed = f.rotationSpeed;
}

}  // namespace velorun
