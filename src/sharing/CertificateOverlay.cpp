/*
 * Walks the certificate's canvas and paints its enabled graphics into a draw list hung on the
 * camera of the same object. lateUpdate does this on frames when that camera is active, while
 * repaint can also be called directly, even with the camera off. The draw list, font atlas and
 * text layout are kept between calls.
 */
#include "sharing/CertificateOverlay.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPaintContext.h"
#include "platform/ui/UiTreeWalker.h"

namespace velorun {

CertificateOverlay::CertificateOverlay(const CertificateOverlay& other)
    : ComponentOf<CertificateOverlay>(other), canvas(other.canvas) {}

// After a tree is copied, the pointer still names the source's canvas until it is passed through
// the map.
void CertificateOverlay::remap(const CloneMap& map) {
    canvas = map.mapComponent(canvas);
}

FontAtlas& CertificateOverlay::fonts() {
    if (!fonts_) fonts_ = std::make_shared<FontAtlas>();
    return *fonts_;
}

void CertificateOverlay::lateUpdate() {
    const Camera* camera = gameObject().getComponent<Camera>();
    if (camera && camera->isActiveAndEnabled()) repaint();
}

bool CertificateOverlay::repaint() {
    Camera* camera = gameObject().getComponent<Camera>();
    if (!camera || !camera->targetTexture || !canvas) return false;
    if (!camera->overlay) camera->overlay = std::make_shared<UiDrawList>();
    UiDrawList& list = *camera->overlay;
    // The list is reused, so it is emptied first; otherwise the previous texts would stay in the
    // picture beneath the new ones.
    list.clear();
    // The target texture is the screen this tree is laid out on.
    Screen target;
    target.width = camera->targetTexture->width();
    target.height = camera->targetTexture->height();
    FontAtlas& atlas = fonts();
    atlas.beginFrame();
    UiPaintContext context{list, atlas, textLayout_};
    UiTreeWalker::walk(*canvas, target, [&](GameObject& object, const UiLayout& layout) {
        for (Component* c : object.components()) {
            if (auto* g = dynamic_cast<UiGraphic*>(c); g && g->isActiveAndEnabled()) {
                g->paint(context, layout);
            }
        }
    });
    return true;
}

}  // namespace velorun
