/*
 * Turns finger and lifecycle events into paired press and release events. The flag held_ is the
 * latch between them: it changes before the handlers run, and a second press or release finds it
 * already set or cleared and does nothing.
 */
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
    // The base class is updated first; if it still reports pressed, another finger remains.
    if (!pressed()) release();
}

void HoldControl::onDisable() {
    UiSelectable::onDisable();
    // Going with its scene, the rider it held may be gone first: nothing left to let go of.
    if (gameObject().destroyed() && !releaseTargetsAlive()) {
        held_ = false;
        return;
    }
    release();
}

bool HoldControl::releaseTargetsAlive() const {
    for (std::size_t i = 0; i < onRelease_.size(); ++i) {
        if (onRelease_.target(i).valid() && !world().resolveComponent(onRelease_.target(i))) {
            return false;
        }
    }
    return true;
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
