/*
 * Shows a smoothed frame time, and the rate derived from it, on a label that stays up across scene
 * loads.
 */
#include "rider/FPS.h"

#include <cmath>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiText.h"

namespace velorun {

namespace {
constexpr int kSortOrder = 90;  // above the scenes' own canvases
constexpr int kFontSize = 20;
constexpr glm::vec4 kColour{1.0f, 1.0f, 0.4f, 1.0f};
}  // namespace

FPS& FPS::install(World& world) {
    UiBuilder ui(world);
    Canvas& canvas = ui.canvas(kObjectName, kSortOrder);
    canvas.gameObject().dontDestroyOnLoad();
    UiText& label = ui.text("Data", canvas.gameObject(),
                            UiPlacement::at(UiAlignment::UpperLeft, {180, -8}, {300, 30}), "",
                            kFontSize, UiAlignment::MiddleLeft, kColour);
    FPS& fps = canvas.gameObject().addComponent<FPS>();
    fps.dataLabel = &label;
    return fps;
}

void FPS::update() {
    // Each frame closes a tenth of the gap to the newest time. Starting from zero, a first frame
    // of 0.02 s gives 0.002 s, so the read-out opens near 500 fps and settles towards 50.
    deltaTime += (time().unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (!dataLabel) return;
    // Guards the division while no frame time has been measured yet.
    const long fps = deltaTime > 0.0f ? std::lround(1.0f / deltaTime) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.1f ms (%ld fps)", static_cast<double>(deltaTime * 1000.0f),
                  fps);
    // The label is touched only when the rounded text differs.
    if (dataLabel->text() != text) dataLabel->setText(text);
}

}  // namespace velorun
