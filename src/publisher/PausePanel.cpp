/*
 * Sends its state through RewardController and leaves the time scale alone.
 */
#include "publisher/PausePanel.h"

#include "publisher/RewardController.h"

namespace velorun {

void PausePanel::onEnable() {
    RewardController::notify(kState);
}

}  // namespace velorun
