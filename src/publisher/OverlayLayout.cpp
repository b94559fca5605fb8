/*
 * Walks the column once at start, lowering a running offset for active entries only, then puts the
 * two age objects side by side at the offset that remains.
 */
#include "publisher/OverlayLayout.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"

namespace velorun {

namespace {
void place(GameObject* o, glm::vec2 position, glm::vec2 size) {
    if (!o) return;
    if (auto* rect = o->getComponent<UiRect>()) {
        rect->place(UiPlacement::at(UiAlignment::UpperRight, position, size));
    }
}
}  // namespace

void OverlayLayout::start() {
    float y = -kTop;
    for (GameObject* o : column) {
        if (!o || !o->activeSelf()) continue;
        place(o, {-kMargin, y}, {kWidth, kHeight});
        // Each step is 76 + 8 = 84, so the first three shown entries sit at -110, -194 and -278.
        y -= kHeight + kGap;
    }
    place(ageBadge, {-kMargin - kBadgeSize - kGap, y}, {kBadgeSize, kBadgeSize});
    place(ageButton, {-kMargin, y}, {kBadgeSize, kBadgeSize});
}

void OverlayLayout::remap(const CloneMap& map) {
    for (GameObject*& o : column) o = map.map(o);
    ageBadge = map.map(ageBadge);
    ageButton = map.map(ageButton);
}

}  // namespace velorun
