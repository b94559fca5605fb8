/*
 * Answers save requests without using the image or the names: both calls start finishSaving(),
 * which waits a frame and raises ScreenshotFinishedSaving if callback is set.
 */
#include "sharing/ScreenshotHandler.h"

namespace velorun {

void ScreenshotHandler::SaveScreenshot(std::string_view, std::string_view, bool callback) {
    startRoutine(finishSaving(callback));
}

void ScreenshotHandler::SaveImage(const Texture&, std::string_view, std::string_view,
                                  bool callback) {
    startRoutine(finishSaving(callback));
}

Routine ScreenshotHandler::finishSaving(bool callback) {
    co_await WaitFrame{};
    if (callback) ScreenshotFinishedSaving.raise();
}

}  // namespace velorun
