/*
 * Sets the time scale to 1, then sends its state through RewardController.
 */
#include "publisher/OverPanel.h"

#include "platform/Time.h"
#include "publisher/RewardController.h"

namespace velorun {

void OverPanel::onEnable() {
    time().setTimeScale(1.0f);
    RewardController::notify(kState);
}

}  // namespace velorun
