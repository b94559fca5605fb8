#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

namespace velorun {

// A phone's accelerometer reports along the device's own axes (x to the right of the
// portrait screen, y to its top); the game reads them along the screen as it is shown, so
// a landscape race steers with the phone's long axis. Rotations as Android reports them.
class SensorAxes {
  public:
    static glm::vec3 toScreen(const glm::vec3& device, SDL_DisplayOrientation orientation);
};

}  // namespace velorun
