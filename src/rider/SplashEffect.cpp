/*
 * Scales a splash by its age, growing and then shrinking, and schedules its destruction at the
 * start.
 */
#include "rider/SplashEffect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace velorun {

float SplashEffect::sizeAt(float age) {
    if (age < kBurstSeconds) {
        // Grows linearly from 0.2 to 1: at 0.125 seconds it is 0.6.
        return kFirstScale + (1.0f - kFirstScale) * std::max(age, 0.0f) / kBurstSeconds;
    }
    return std::clamp((kLifeSeconds - age) / (kLifeSeconds - kBurstSeconds), 0.0f, 1.0f);
}

void SplashEffect::start() {
    age_ = 0.0f;
    // Sets the first size now rather than waiting for update().
    transform().setLocalScale(glm::vec3(sizeAt(0.0f)));
    world().destroy(gameObject(), kLifeSeconds);
}

void SplashEffect::update() {
    age_ += time().deltaTime();
    transform().setLocalScale(glm::vec3(sizeAt(age_)));
}

}  // namespace velorun
