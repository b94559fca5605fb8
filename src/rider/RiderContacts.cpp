/*
 * Turns one collision of the rider into its consequences. `handle` deals with water first; then,
 * for a racing rider, it maps the other object's tag to a cause, looks that cause up with the game
 * mode in `reaction`, and carries out the answer. `causeOf` and `reaction` only decide and change
 * nothing, while the private helpers act on the rider, the car or the rival.
 */
#include "rider/RiderContacts.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "rider/CyclistController.h"
#include "shared/GameMode.h"
#include "shared/RaceControl.h"
#include "shared/RiderContactTarget.h"

namespace velorun {

// A tag not listed here, water included, gives Other, for which `reaction` returns a Reaction that
// does nothing.
RiderContacts::Cause RiderContacts::causeOf(const GameObject& other) {
    if (other.compareTag(kCarTag)) return Cause::Car;
    if (other.compareTag(kRivalTag)) return Cause::Rival;
    if (other.compareTag(kSoftHazardTag)) return Cause::SoftHazard;
    if (other.compareTag(kHardHazardTag)) return Cause::HardHazard;
    return Cause::Other;
}

RiderContacts::Reaction RiderContacts::reaction(Cause cause, int gameMode) {
    const bool endless = gameMode == EndlessMode;
    const bool openEnded = endless || gameMode == SurvivalMode;
    Reaction r;
    switch (cause) {
        case Cause::Car:
            // In the open-ended modes the loss comes when the slide ends.
            r.fall = true;
            break;
        case Cause::Rival:
            r.fall = openEnded;
            r.pushPast = !openEnded;
            r.loseNow = openEnded;
            break;
        case Cause::SoftHazard:
            r.fall = true;
            // The other causes keep the default of true, so a soft hazard outside the open-ended
            // modes is the one silent fall.
            r.fallSound = openEnded;
            r.loseNow = openEnded;
            break;
        case Cause::HardHazard:
            r.fall = true;
            r.loseNow = openEnded;
            break;
        case Cause::Other:
            break;
    }
    return r;
}

void RiderContacts::handle(CyclistController& rider, GameObject& other) {
    if (other.compareTag(kWaterTag)) enterWater(rider);
    // Tested after the water, so a rider who is already falling still splashes but cannot be
    // thrown again from here.
    if (rider.st != RiderStatus::Racing) return;
    const Cause cause = causeOf(other);
    const Reaction r = reaction(cause, rider.gameMode);
    if (cause == Cause::Car) hitCar(other);
    if (r.pushPast) pushPast(rider, other);
    if (cause == Cause::SoftHazard && rider.gameMode == SurvivalMode) {
        Log::info("{}", kSurvivalHazardLine);
    }
    if (r.fall) rider.startFall(r.fallSound);
    if (r.loseNow && rider.gameControl) rider.gameControl->setRaceStatus(RaceStatus::Lose);
}

void RiderContacts::enterWater(CyclistController& rider) {
    if (rider.cyclistRenderer) rider.cyclistRenderer->gameObject().setActive(false);
    // A kinematic body is no longer moved by physics; RiderFalls::respawn undoes this and the
    // hidden renderer.
    if (auto* body = rider.gameObject().getComponent<Rigidbody>()) body->setKinematic(true);
    if (!rider.splash) return;
    rider.world().instantiate(*rider.splash, rider.transform().position(),
                              Transform::fromEuler({kSplashTilt, 0.0f, 0.0f}));
}

void RiderContacts::hitCar(GameObject& body) {
    // The contact target sits on the grandparent of the tagged object, and a missing level ends in
    // the error below.
    const Transform* chassis = body.transform().parent();
    const Transform* root = chassis ? chassis->parent() : nullptr;
    auto* car = root ? root->gameObject().getComponent<RiderContactTarget>() : nullptr;
    if (car) {
        car->struckByRider();
    } else {
        Log::error("RiderContacts: the car '{}' has no car controller two levels up", body.name());
    }
}

void RiderContacts::pushPast(CyclistController& rider, GameObject& rival) {
    if (auto* other = rival.getComponent<RiderContactTarget>()) {
        // Read before the rider is slowed: at 4.0 the rival gets 4.1 and the rider then drops to
        // 3.5, while at exactly 3.0 he is set to 2.0.
        const float speed = rider.speed + kRivalPushSpeed;
        other->pushedPastBy(speed, rider.random().range(-kRivalSwerve, kRivalSwerve));
    } else {
        Log::error("RiderContacts: the rival '{}' has no rival controller", rival.name());
    }
    rider.speed = rider.speed > kBumpFloor ? rider.speed - kBumpLoss : kBumpedSpeed;
}

}  // namespace velorun
