/*
 * Scales each turn by the frame time, keeping the speed independent of frame rate.
 */
#include "population/RotateShit.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace velorun {

void RotateShit::update() {
    transform().rotate({0.0f, rotateSpeed * time().deltaTime(), 0.0f});
}

}  // namespace velorun
