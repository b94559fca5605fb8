/*
 * Turns a press into a request for the window called windowName on whichever canvas the controller
 * currently shows; without a controller or a canvas the press is logged and dropped.
 */
#include "publisher/RewardWindowButton.h"

#include "platform/Log.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"

namespace velorun {

bool RewardWindowButton::runOperation(std::string_view op) {
    return dispatch<RewardWindowButton>(op, {{"Show", &RewardWindowButton::Show}});
}

void RewardWindowButton::Show() {
    RewardController* controller = RewardController::Instance();
    if (!controller || !controller->currentCanvas) {
        Log::error("reward window '{}' asked for, but there are no reward windows", windowName);
        return;
    }
    controller->currentCanvas->ShowThisRewardPanel(windowName);
}

}  // namespace velorun
