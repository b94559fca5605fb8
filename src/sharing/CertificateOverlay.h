#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/ui/TextLayout.h"

namespace velorun {

class Camera;
class Canvas;
class FontAtlas;
class UiDrawList;

// Paints a widget tree into the overlay of the camera on this object, laid out
// in the pixels of that camera's target texture, so the certificate's texts
// are part of the picture the camera renders. The canvas's own component stays
// disabled: the screen's painter and touch handling skip it. Repaints each
// frame the camera is on, and on request (after its texts changed).
class CertificateOverlay : public ComponentOf<CertificateOverlay> {
  public:
    Canvas* canvas = nullptr;

    CertificateOverlay() = default;
    // A copy rasterises its glyphs into its own atlas.
    CertificateOverlay(const CertificateOverlay& other);

    void lateUpdate() override;
    void remap(const CloneMap& map) override;

    // Rebuilds the camera's overlay now; false without a camera, target texture or canvas.
    bool repaint();
    FontAtlas& fonts();

  private:
    std::shared_ptr<FontAtlas> fonts_;
    TextLayout textLayout_;
};

}  // namespace velorun
