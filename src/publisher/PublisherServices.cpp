#include "publisher/PublisherServices.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"

namespace velorun {

DesktopHost& PublisherServices::ensure(World& world) {
    if (GameObject* existing = world.findIncludingInactive(kServicesObject)) {
        if (auto* host = existing->getComponent<DesktopHost>()) return *host;
    }
    GameObject& services = world.createObject(kServicesObject);
    services.dontDestroyOnLoad();
    services.addComponent<RewardController>();
    services.addComponent<RewardNode>();
    return services.addComponent<DesktopHost>();
}

Constant& PublisherServices::addBridge(World& world) {
    const bool testMode = ensure(world).bridgesInTestMode;
    Constant& bridge = world.createObject(kBridgeObject).addComponent<Constant>();
    bridge.isTest = testMode;
    return bridge;
}

}  // namespace velorun
