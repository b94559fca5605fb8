/*
 * Gives each unlock button a click action that plays a video through the Constant bridge and sets
 * that bike's flag to 1 in the video's callback. At start, buttons whose flag is already 1 are
 * hidden.
 */
#include "publisher/BicyclePanel.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/UiButton.h"
#include "publisher/Constant.h"
#include "shared/ProfileKeys.h"

namespace velorun {

void BicyclePanel::start() {
    int bike = kFirstBike;
    for (GameObject* button : buttons()) {
        // The number advances before the null check, so an unset button still uses up its bike:
        // with bikeThree null, bikeFrou keeps the flag of bike 4.
        const std::string flag = ProfileKeys::bikeFlag(bike++);
        if (!button) continue;
        if (prefs().getInt(flag) == 1) button->setActive(false);
        auto* control = button->getComponent<UiButton>();
        if (!control) {
            Log::error("BicyclePanel: '{}' is not a button", button->name());
            continue;
        }
        // The store outlives the panel, so the action needs nothing of it.
        Prefs* store = &prefs();
        control->onClick().addListener([flag, store] {
            if (Constant* bridge = Constant::instance()) {
                bridge->openVideo([flag, store] { store->setInt(flag, 1); });
            }
        });
    }
}

void BicyclePanel::remap(const CloneMap& map) {
    bikeTwo = map.map(bikeTwo);
    bikeThree = map.map(bikeThree);
    bikeFrou = map.map(bikeFrou);
    bikeFree = map.map(bikeFree);
}

}  // namespace velorun
