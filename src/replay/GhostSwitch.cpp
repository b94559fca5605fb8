/*
 * Links a toggle to the stored ghost setting: bind registers an operation name with the toggle's
 * change event, and runOperation maps that name to the handler that saves the value.
 */
#include "replay/GhostSwitch.h"

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/UiToggle.h"
#include "shared/ProfileKeys.h"

namespace velorun {

GhostSwitch& GhostSwitch::bind(UiToggle& toggle) {
    GhostSwitch& ghostSwitch = toggle.gameObject().addComponent<GhostSwitch>();
    ghostSwitch.toggle_ = &toggle;
    toggle.onValueChanged().addBinding(ghostSwitch, kChanged);
    return ghostSwitch;
}

void GhostSwitch::start() {
    // Set without notifying, so showing the stored choice does not write it back. With nothing
    // stored the default of 1 shows the switch on.
    if (toggle_) toggle_->setIsOnWithoutNotify(prefs().getInt(ProfileKeys::Ghosts, 1) != 0);
}

bool GhostSwitch::runOperation(std::string_view op) {
    return dispatch<GhostSwitch>(op, {{kChanged, &GhostSwitch::GhostsChanged}});
}

void GhostSwitch::GhostsChanged() {
    if (toggle_) prefs().setInt(ProfileKeys::Ghosts, toggle_->isOn() ? 1 : 0);
}

}  // namespace velorun
