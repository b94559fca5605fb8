/*
 * Scales and lifts the object by a fraction that grows from 0 to 1 over lifetime, then deactivates
 * it; enabling it again restarts the clock.
 */
#include "population/PickupEffect.h"

#include <glm/glm.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace velorun {

void PickupEffect::onEnable() {
    elapsed_ = 0.0f;
    baseHeight_ = transform().localPosition().y;
    transform().setLocalScale(glm::vec3(1.0f));
}

void PickupEffect::update() {
    elapsed_ += time().deltaTime();
    if (elapsed_ >= lifetime) {
        gameObject().setActive(false);
        return;
    }
    // With the default values, 0.3 seconds gives 0.5: scale 1.75 and a lift of 0.4.
    const float t = lifetime > 0.0f ? elapsed_ / lifetime : 1.0f;
    transform().setLocalScale(glm::vec3(1.0f + (growth - 1.0f) * t));
    glm::vec3 p = transform().localPosition();
    p.y = baseHeight_ + rise * t;
    transform().setLocalPosition(p);
}

}  // namespace velorun
