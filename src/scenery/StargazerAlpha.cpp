/*
 * Scales each turn by frame time, giving 150 degrees a second at the default Speed.
 */
#include "scenery/StargazerAlpha.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace velorun {

void StargazerAlpha::update() {
    if (!isActive) return;
    transform().rotate({0.0f, 0.0f, Speed * time().deltaTime() * kRateFactor}, Space::Self);
}

}  // namespace velorun
