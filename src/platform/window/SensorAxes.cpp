#include "platform/window/SensorAxes.h"

namespace velorun {

glm::vec3 SensorAxes::toScreen(const glm::vec3& device, SDL_DisplayOrientation orientation) {
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:  // turned a quarter to the left: the top points left
            return {-device.y, device.x, device.z};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return {device.y, -device.x, device.z};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return {-device.x, -device.y, device.z};
        default:
            return device;
    }
}

}  // namespace velorun
