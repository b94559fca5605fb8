/*
 * Turns a contact with the player into an energy or coin gain, chosen by the pickup's own tag.
 * Trigger and collision contacts meet in touchedBy(), which shows the effect first, then pays out
 * once and switches the object off; taken_ bars a second payout until onEnable() clears it for the
 * next use. The effect is a copy readied by prepareEffect(), or one made on the spot.
 */
#include "population/PowUp.h"

#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "population/PickupEffect.h"
#include "rider/CyclistController.h"

namespace velorun {

void PowUp::onEnable() {
    taken_ = false;
}

void PowUp::update() {
    if (gameObject().compareTag(kStillTag)) return;
    transform().rotate({0.0f, kSpinSpeed * time().deltaTime(), 0.0f});
}

void PowUp::onTriggerEnter(Collider& other) {
    touchedBy(other.gameObject());
}

void PowUp::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject) touchedBy(*collision.gameObject);
}

void PowUp::touchedBy(GameObject& other) {
    if (taken_ || !other.compareTag(kPlayerTag)) return;
    const bool pow = gameObject().compareTag(kPowTag);
    const bool coin = gameObject().compareTag(kCoinTag);
    showEffect(other);
    // An object with neither tag, such as an obstacle, stops here: it stays on the road, untaken,
    // and shows the effect again at its next contact.
    if (!pow && !coin) return;
    // Set before the payout, so another contact reported before the object is off pays nothing.
    taken_ = true;
    if (auto* rider = other.getComponent<CyclistController>()) {
        if (pow) {
            rider->PowMeUp();
        } else {
            rider->CoinMeUp();
        }
    }
    gameObject().setActive(false);
}

void PowUp::prepareEffect(GameObject& rider) {
    if (!effect || effectCopy_) return;
    effectCopy_ = &world().instantiate(*effect, &rider);
    effectCopy_->transform().setLocalPosition(kEffectRaise);
    effectCopy_->setActive(false);
}

void PowUp::showEffect(GameObject& rider) {
    if (!effect) return;
    if (!effectCopy_) {
        // A pickup placed by hand has no copy ready: make one that clears itself away.
        GameObject& copy = world().instantiate(*effect, &rider);
        copy.transform().setPositionAndRotation(rider.transform().position() + kEffectRaise,
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (auto* fx = copy.getComponent<PickupEffect>()) {
            world().destroy(copy, fx->lifetime);
        }
        return;
    }
    // Restarted from the beginning when it is still showing from the pickup before.
    effectCopy_->setActive(false);
    effectCopy_->transform().setPositionAndRotation(rider.transform().position() + kEffectRaise,
                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effectCopy_->setActive(true);
}

}  // namespace velorun
