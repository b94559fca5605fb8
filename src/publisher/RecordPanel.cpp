/*
 * Reports through ChangewindowManager's ChangeSix instead of calling RewardController::notify
 * itself.
 */
#include "publisher/RecordPanel.h"

#include "publisher/ChangewindowManager.h"

namespace velorun {

void RecordPanel::onEnable() {
    ChangewindowManager::Instance().ChangeSix();
}

}  // namespace velorun
