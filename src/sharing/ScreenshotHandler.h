#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "sharing/Notification.h"

namespace velorun {

class Texture;

// The photo-gallery side of sharing. The game keeps its certificate in its own
// data folder, so nothing is saved to a gallery here: the save calls only
// report back, one frame later, that they are done.
class ScreenshotHandler : public ComponentOf<ScreenshotHandler> {
  public:
    Notification<> ScreenshotFinishedSaving;
    Notification<std::string> ImageFinishedSaving;
    // The path of the image saved last; stays empty, as nothing is saved.
    std::string savedImagePath;

    // With callback, ScreenshotFinishedSaving is raised on the next frame.
    void SaveScreenshot(std::string_view albumName, std::string_view fileName, bool callback);
    void SaveImage(const Texture& image, std::string_view albumName, std::string_view fileName,
                   bool callback);

  private:
    Routine finishSaving(bool callback);
};

}  // namespace velorun
