/*
 * Multiplies each frame's turn by the sine of the clock, so its direction reverses when the sine
 * changes sign.
 */
#include "scenery/StargazerBeta.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace velorun {

void StargazerBeta::update() {
    if (!isActive) return;
    const auto t = static_cast<float>(time().time());
    transform().rotate({0.0f, 0.0f, Speed * time().deltaTime() * std::sin(t)}, Space::Self);
}

}  // namespace velorun
