/*
 * Sends kState through RewardController::notify whenever the panel is enabled.
 */
#include "publisher/shuomPanel.h"

#include "publisher/RewardController.h"

namespace velorun {

void shuomPanel::onEnable() {
    RewardController::notify(kState);
}

}  // namespace velorun
