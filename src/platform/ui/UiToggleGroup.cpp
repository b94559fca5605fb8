#include "platform/ui/UiToggleGroup.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiToggle.h"

namespace velorun {

// Members (active toggles naming this group) are found when needed, so copies and
// destroys need no bookkeeping.
template <class Fn>
void UiToggleGroup::forEachMember(Fn&& fn) const {
    for (GameObject* o : world().objects()) {
        if (!o || o->destroyed()) continue;
        for (Component* c : o->components()) {
            auto* t = dynamic_cast<UiToggle*>(c);
            if (t && t->isActiveAndEnabled() && t->group() == this) fn(*t);
        }
    }
}

void UiToggleGroup::turnedOn(UiToggle& toggle) {
    forEachMember([&](UiToggle& other) {
        if (&other != &toggle && other.isOn()) other.setIsOn(false);
    });
}

bool UiToggleGroup::anyTogglesOn() const {
    bool any = false;
    forEachMember([&](UiToggle& t) { any = any || t.isOn(); });
    return any;
}

}  // namespace velorun
