#include "rider/HoldControl.h"

namespace velorun {

void HoldControl::pointerDown(glm::vec2 screenPoint) {
    UiSelectable::pointerDown(screenPoint);
    if (held_ || !usable()) return;
    held_ = true;
    onPress_.invoke(world());
}

void HoldControl::pointerUp() {
    UiSelectable::pointerUp();
    if (!pressed()) release();
}

void HoldControl::onDisable() {
    UiSelectable::onDisable();
    release();
}

void HoldControl::release() {
    if (!held_) return;
    held_ = false;
    onRelease_.invoke(world());
}

void HoldControl::remap(const CloneMap& map) {
    UiSelectable::remap(map);
    onPress_.remap(world(), map);
    onRelease_.remap(world(), map);
}

}  // namespace velorun
