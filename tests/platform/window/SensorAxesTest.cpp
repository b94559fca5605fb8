#include <gtest/gtest.h>

#include "platform/window/SensorAxes.h"

namespace velorun {
namespace {

// A phone lying flat reads straight down whatever way the screen turns; tipping its right
// edge down (device x) is a lean to the right only while it is held upright. In landscape the
// lean comes from the device's long axis.
TEST(SensorAxes, TheLeanIsReadAlongTheScreenAsItIsShown) {
    struct Case {
        SDL_DisplayOrientation orientation;
        glm::vec3 device;
        glm::vec3 screen;
    };
    const glm::vec3 flat{0.0f, 0.0f, -1.0f};
    const glm::vec3 alongX{0.5f, 0.0f, -0.8f};
    const glm::vec3 alongY{0.0f, 0.5f, -0.8f};
    const Case cases[] = {
        {SDL_ORIENTATION_PORTRAIT, alongX, alongX},
        {SDL_ORIENTATION_UNKNOWN, alongX, alongX},
        {SDL_ORIENTATION_LANDSCAPE, flat, flat},
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, flat, flat},
        // The device's top points left: tipping the screen's right edge down is the device's
        // bottom going down.
        {SDL_ORIENTATION_LANDSCAPE, alongY, {-0.5f, 0.0f, -0.8f}},
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, alongY, {0.5f, 0.0f, -0.8f}},
        {SDL_ORIENTATION_LANDSCAPE, alongX, {0.0f, 0.5f, -0.8f}},
        {SDL_ORIENTATION_PORTRAIT_FLIPPED, alongX, {-0.5f, 0.0f, -0.8f}},
    };
    for (const Case& c : cases) {
        const glm::vec3 got = SensorAxes::toScreen(c.device, c.orientation);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(got[i], c.screen[i])
                << "orientation " << c.orientation << " axis " << i;
        }
    }
}

}  // namespace
}  // namespace velorun
