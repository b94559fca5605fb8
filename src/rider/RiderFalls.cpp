/*
 * Runs a fall through the rider's status: `start` sets Falling and schedules the detach, `slide`
 * moves him each step until his speed drops below zero, and then either the race is lost or a
 * respawn is scheduled. `respawn` puts him on his current waypoint and sets Racing again. The
 * delayed steps are invoked by name, and all state lives on the CyclistController.
 */
#include "rider/RiderFalls.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "rider/CyclistController.h"
#include "rider/RiderKit.h"
#include "rider/SpeedModel.h"
#include "shared/GameMode.h"
#include "shared/RaceControl.h"

namespace velorun {

namespace {
// How far from the route's centre line a fall may slide: clear of the roadside houses and
// trees, which stand further out and have no colliders to stop a rider.
constexpr float kSlideReach = 5.0f;
}  // namespace

void RiderFalls::start(CyclistController& rider, bool withSound) {
    if (rider.anim) rider.anim->play("Fall");
    if (withSound && rider.audio2 && rider.fallClip) rider.audio2->playOneShot(rider.fallClip);
    rider.st = CyclistController::status::Falling;
    // The bike comes loose a moment into the fall, so `detach` throws it with whatever speed the
    // slide has left by then.
    rider.invoke("Detach", CyclistController::kDetachDelay);
}

void RiderFalls::slide(CyclistController& rider, float dt) {
    rider.setRolling(0.0f);
    rider.showSpeed();
    rider.speed = SpeedModel::fallSlide(rider.speed, rider.autoAccel, dt);
    // Only a speed below zero ends the slide; exactly zero waits for a later step. Clearing it
    // first keeps the move below from pushing him backwards.
    if (rider.speed < 0.0f) {
        rider.speed = 0.0f;
        rider.st = CyclistController::status::Respawning;
        if (rider.gameMode == EndlessMode || rider.gameMode == SurvivalMode) {
            if (rider.gameControl) rider.gameControl->setRaceStatus(RaceStatus::Lose);
        } else {
            rider.invoke("Respawn", CyclistController::kRespawnDelay);
        }
    }
    Transform& t = rider.transform();
    const glm::vec3 before = t.position();
    t.translate(glm::vec3(0.0f, 0.0f, rider.speed * dt));
    if (slidOffTheRoadside(rider)) {
        // The step is taken first and undone if it ends too far out, so he stops at his last
        // position within reach.
        t.setPosition(before);
        rider.speed = 0.0f;
    }
    rider.alignPitch(dt);
}

bool RiderFalls::slidOffTheRoadside(const CyclistController& rider) {
    const Transform* at = rider.waypoint(rider.current);
    if (!at) return false;
    // The dot product keeps just the sideways part of the offset: 20 ahead and 3 to the right of
    // the waypoint counts as 3, inside the reach of 5. With no waypoint there is no limit.
    return std::abs(glm::dot(rider.transform().position() - at->position(), at->right())) >
           kSlideReach;
}

void RiderFalls::detach(CyclistController& rider) {
    ++rider.fallCount;
    rider.showRiddenBike(false);
    Transform* fakeBike = rider.fakeBike;
    if (!fakeBike) return;
    if (rider.realBike) {
        fakeBike->setPositionAndRotation(rider.realBike->position(), rider.realBike->rotation());
    }
    // Unparented so that it flies by itself instead of following the rider; it takes the ridden
    // bike's pose first, so the swap does not show as a jump.
    fakeBike->setParent(nullptr);
    RiderKit::throwBike(fakeBike->gameObject(), rider.transform().forward() * rider.speed *
                                                    CyclistController::kThrowImpulse);
}

void RiderFalls::respawn(CyclistController& rider) {
    // Brings back what RiderContacts::enterWater hid and froze, in case the fall ended in water.
    if (rider.cyclistRenderer) rider.cyclistRenderer->gameObject().setActive(true);
    rider.setKinematic(false);
    if (Transform* at = rider.waypoint(rider.current)) {
        rider.transform().setPositionAndRotation(at->position(), at->rotation());
    }
    rider.showRiddenBike(true);
    Transform* fakeBike = rider.fakeBike;
    if (fakeBike) {
        RiderKit::stowBike(fakeBike->gameObject());
        if (rider.realBike) {
            fakeBike->setPositionAndRotation(rider.realBike->position(),
                                             rider.realBike->rotation());
        }
    }
    if (rider.anim) rider.anim->play("Normal");
    rider.outTime = 0.0f;
    rider.st = CyclistController::status::Racing;
}

}  // namespace velorun
