/*
 * Fires the click event while the control is usable and remaps its bindings on cloning.
 */
#include "platform/ui/UiButton.h"

namespace velorun {

bool UiButton::click() {
    if (!usable()) return false;
    onClick_.invoke(world());
    return true;
}

void UiButton::remap(const CloneMap& map) {
    UiSelectable::remap(map);
    onClick_.remap(world(), map);
}

}  // namespace velorun
