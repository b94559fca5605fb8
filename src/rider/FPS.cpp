#include "rider/FPS.h"

#include <cmath>
#include <cstdio>

#include "platform/Time.h"
#include "platform/ui/UiText.h"

namespace velorun {

void FPS::update() {
    deltaTime += (time().unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (!dataLabel) return;
    const long fps = deltaTime > 0.0f ? std::lround(1.0f / deltaTime) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.1f ms (%ld fps)", static_cast<double>(deltaTime * 1000.0f),
                  fps);
    if (dataLabel->text() != text) dataLabel->setText(text);
}

}  // namespace velorun
