/*
 * Passes the host's "RewardSuccess" operation on to the live bridge, which confirms the reward;
 * the bridge is looked up at each report, so none has to exist beforehand.
 */
#include "publisher/RewardNode.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "publisher/Constant.h"

namespace velorun {

void RewardNode::awake() {
    gameObject().dontDestroyOnLoad();
}

bool RewardNode::runOperation(std::string_view op) {
    return dispatch<RewardNode>(op, {{"RewardSuccess", &RewardNode::RewardSuccess}});
}

void RewardNode::RewardSuccess() {
    Log::info("RewardSuccess");
    if (Constant* bridge = Constant::instance()) {
        bridge->confirmReward();
    } else {
        Log::info("RewardSuccess with no bridge alive; nothing is paid");
    }
}

}  // namespace velorun
