/*
 * Collects the graphics under a point by walking the canvases in drawing order and reversing the
 * result, and finds the control that answers for an object. Hit tests use the walker's layouts.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiTreeWalker.h"

namespace velorun {

void UiRaycaster::raycastAll(World& world, const Screen& screen, glm::vec2 point,
                             std::vector<UiRaycastHit>& out) {
    out.clear();
    Canvas::collectRoots(world, canvases_);
    for (Canvas* canvas : canvases_) {
        UiTreeWalker::walk(*canvas, screen, [&](GameObject& object, const UiLayout& layout) {
            for (Component* c : object.components()) {
                auto* g = dynamic_cast<UiGraphic*>(c);
                if (!g || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
                if (layout.contains(point)) out.push_back({&object, g, canvas, point});
            }
        });
    }
    // Hits 1 and 2 on a lower canvas and 3 on a higher one come out as 3, 2, 1.
    std::reverse(out.begin(), out.end());  // drawn last is on top
}

bool UiRaycaster::raycastTop(World& world, const Screen& screen, glm::vec2 point,
                             UiRaycastHit& out) {
    // With no hit, the caller's out keeps its old value.
    raycastAll(world, screen, point, hits_);
    if (hits_.empty()) return false;
    out = hits_.front();
    return true;
}

UiSelectable* UiRaycaster::handlerFor(GameObject* object) {
    // A null object skips the loop and yields null.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (Component* c : o.components()) {
            auto* s = dynamic_cast<UiSelectable*>(c);
            if (s && s->isActiveAndEnabled()) return s;
        }
        // Tested after the components, so a control on the canvas object itself can still answer.
        if (o.getComponent<Canvas>()) break;  // controls do not reach out of their canvas
    }
    return nullptr;
}

}  // namespace velorun
