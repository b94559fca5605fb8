/*
 * Asks the bridge for a rewarded video and, once its callback runs, looks the owner up again
 * before paying the reward.
 */
#include "race/RewardedVideo.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "publisher/Constant.h"

namespace velorun {

bool RewardedVideo::requestFor(Component& owner, std::function<void(Component&)> reward) {
    Constant* bridge = Constant::instance();
    if (!bridge) {
        Log::error("rewarded video: no bridge in this scene; nothing is asked or paid");
        return false;
    }
    World& world = owner.world();
    // A handle is kept instead of a pointer, because the component may be destroyed while the
    // video plays; resolving it then gives null.
    const Handle who = owner.handle();
    bridge->openVideo([&world, who, reward = std::move(reward)] {
        Component* target = world.resolveComponent(who);
        if (!target) {
            Log::info("rewarded video watched after its scene had gone; nothing is paid");
            return;
        }
        reward(*target);
    });
    return true;
}

}  // namespace velorun
