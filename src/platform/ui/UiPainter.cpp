/*
 * Rebuilds the draw list for a frame by walking each root canvas and letting its active graphics
 * paint themselves. On each object the controls apply their transitions before any graphic reads
 * its colour. When the screen has safe-area insets, a graphic that fills its canvas gets a widened
 * rectangle, while others keep the one the walker hands out.
 */
#include "platform/ui/UiPainter.h"

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPaintContext.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiTreeWalker.h"

namespace velorun {

namespace {

bool hasInsets(const Screen& screen) {
    const SafeInsets& s = screen.safeArea;
    return s.left > 0 || s.top > 0 || s.right > 0 || s.bottom > 0;
}

// A backdrop filling its canvas is drawn under the screen's insets too, so a scrim or a cover
// leaves no strip of the 3D view beside a notch; what lies on it keeps to the safe area.
UiLayout underInsets(const GameObject& object, const UiLayout& layout, const Screen& screen) {
    const Transform* parent = object.transform().parent();
    const UiRect* rect = object.getComponent<UiRect>();
    // Only a direct child of a canvas qualifies. The map must be axis-aligned because insets are
    // measured along the screen's edges, and its positive scales also make the division below
    // valid.
    if (!parent || !rect || !parent->gameObject().getComponent<Canvas>() || !layout.axisAligned()) {
        return layout;
    }
    const UiPlacement fill = UiPlacement::fill();
    if (rect->anchorMin() != fill.anchorMin || rect->anchorMax() != fill.anchorMax ||
        rect->sizeDelta() != fill.sizeDelta || rect->anchoredPosition() != fill.anchoredPosition) {
        return layout;
    }
    const glm::vec2 perUnit{layout.axisX.x, layout.axisY.y};
    const SafeInsets& s = screen.safeArea;
    UiLayout out = layout;
    // Insets are pixels and the rectangle is in local units. At 2 pixels per unit, a left inset of
    // 60 moves the left edge out by 30 units; the size must grow by both sides' insets, or the
    // right edge would move in.
    out.rectMin -= glm::vec2(static_cast<float>(s.left), static_cast<float>(s.bottom)) / perUnit;
    out.rectSize +=
        glm::vec2(static_cast<float>(s.left + s.right), static_cast<float>(s.top + s.bottom)) /
        perUnit;
    return out;
}

}  // namespace

UiPainter::UiPainter(std::vector<std::filesystem::path> fontDirs)
    : fonts_(std::make_unique<FontAtlas>(std::move(fontDirs))) {}

void UiPainter::build(World& world, const Screen& screen, UiDrawList& list) {
    // Each build replaces the list's contents, so a reused list does not gather old frames.
    list.clear();
    fonts_->beginFrame();
    Canvas::collectRoots(world, canvases_);
    for (Canvas* canvas : canvases_) paintCanvas(*canvas, screen, list);
}

void UiPainter::paintCanvas(Canvas& canvas, const Screen& screen, UiDrawList& list) {
    UiPaintContext context{list, *fonts_, textLayout_};
    const bool insets = hasInsets(screen);
    UiTreeWalker::walk(canvas, screen, [&](GameObject& object, const UiLayout& layout) {
        const auto& components = object.components();
        // Controls first, so their graphics show this frame's look.
        for (Component* c : components) {
            if (auto* s = dynamic_cast<UiSelectable*>(c); s && s->isActiveAndEnabled()) {
                s->applyTransition();
            }
        }
        // This needs its own pass because a graphic may stand before its control in the component
        // list.
        for (Component* c : components) {
            if (auto* g = dynamic_cast<UiGraphic*>(c); g && g->isActiveAndEnabled()) {
                g->paint(context, insets ? underInsets(object, layout, screen) : layout);
            }
        }
    });
}

}  // namespace velorun
