#include "platform/ui/UiPainter.h"

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPaintContext.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiTreeWalker.h"

namespace velorun {

UiPainter::UiPainter(std::vector<std::filesystem::path> fontDirs)
    : fonts_(std::make_unique<FontAtlas>(std::move(fontDirs))) {}

void UiPainter::build(World& world, const Screen& screen, UiDrawList& list) {
    list.clear();
    fonts_->beginFrame();
    Canvas::collectRoots(world, canvases_);
    for (Canvas* canvas : canvases_) paintCanvas(*canvas, screen, list);
}

void UiPainter::paintCanvas(Canvas& canvas, const Screen& screen, UiDrawList& list) {
    UiPaintContext context{list, *fonts_, textLayout_};
    UiTreeWalker::walk(canvas, screen, [&](GameObject& object, const UiLayout& layout) {
        const auto& components = object.components();
        // Controls first, so their graphics show this frame's look.
        for (Component* c : components) {
            if (auto* s = dynamic_cast<UiSelectable*>(c); s && s->isActiveAndEnabled()) {
                s->applyTransition();
            }
        }
        for (Component* c : components) {
            if (auto* g = dynamic_cast<UiGraphic*>(c); g && g->isActiveAndEnabled()) {
                g->paint(context, layout);
            }
        }
    });
}

}  // namespace velorun
