/*
 * Hides the target first and then reports the state; a button with no target set still sends the
 * report.
 */
#include "publisher/closeBtn.h"

#include "platform/GameObject.h"
#include "publisher/RewardController.h"

namespace velorun {

bool closeBtn::runOperation(std::string_view op) {
    return dispatch<closeBtn>(op, {{"Close", &closeBtn::Close}});
}

void closeBtn::Close() {
    if (target) target->setActive(false);
    RewardController::notify(kMainMenuState, kPanelName);
}

}  // namespace velorun
