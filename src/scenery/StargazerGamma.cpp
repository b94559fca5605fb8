/*
 * Applies two turns a frame about the same local axis, so their angles add up.
 */
#include "scenery/StargazerGamma.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace velorun {

// At t = 0 the sine's angle is speed2 itself; the default 5 gives about -0.96 of the full rate.
float StargazerGamma::firstTurn(float speed, float speed2, float dt, float t) {
    return speed * dt * std::sin(t + speed2 * std::cos(t));
}

// At t = 0 this gives the full speed * dt.
float StargazerGamma::secondTurn(float speed, float speed2, float dt, float t) {
    return speed * dt * std::cos(t + speed2 * std::sin(t));
}

void StargazerGamma::update() {
    if (!isActive) return;
    const float dt = time().deltaTime();
    const auto t = static_cast<float>(time().time());
    transform().rotate({0.0f, 0.0f, firstTurn(Speed, Speed2, dt, t)}, Space::Self);
    transform().rotate({0.0f, 0.0f, secondTurn(Speed, Speed2, dt, t)}, Space::Self);
}

}  // namespace velorun
