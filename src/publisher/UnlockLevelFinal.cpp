/*
 * Sends kState through RewardController::notify whenever the panel is enabled.
 */
#include "publisher/UnlockLevelFinal.h"

#include "publisher/RewardController.h"

namespace velorun {

void UnlockLevelFinal::onEnable() {
    RewardController::notify(kState);
}

}  // namespace velorun
