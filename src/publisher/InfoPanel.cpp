/*
 * Passes the panel's state number to RewardController::notify() on each enable.
 */
#include "publisher/InfoPanel.h"

#include "publisher/RewardController.h"

namespace velorun {

void InfoPanel::onEnable() {
    RewardController::notify(kState);
}

}  // namespace velorun
