/*
 * Makes the run-long services object once and gives a scene its bridge. ensure() finds the object
 * by name and returns its DesktopHost, building everything only when that fails; addBridge() goes
 * through ensure() first, because the bridge takes its test mode from the host.
 */
#include "publisher/PublisherServices.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "publisher/AgeRatingPictures.h"
#include "publisher/ButtonScaleEff.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"
#include "publisher/RewardWindowsBuilder.h"

namespace velorun {

DesktopHost& PublisherServices::ensure(World& world) {
    // Inactive objects are searched too, so services that are switched off are reused instead of
    // built again.
    if (GameObject* existing = world.findIncludingInactive(kServicesObject)) {
        if (auto* host = existing->getComponent<DesktopHost>()) return *host;
    }
    AgeRatingPictures::registerAll(world.engine().resources());
    ButtonScaleEff::registerController(world.engine().resources());
    // The reward windows wake up once they are whole.
    world.beginBuild();
    GameObject& services = world.createObject(kServicesObject);
    // Without this the services would go away with the scene that happened to create them.
    services.dontDestroyOnLoad();
    // The game is played in landscape.
    services.addComponent<RewardController>().isPortrait = false;
    RewardWindowsBuilder::build(world, services);
    services.addComponent<RewardNode>();
    DesktopHost& host = services.addComponent<DesktopHost>();
    host.sponsorCard();
    world.endBuild();
    return host;
}

Constant& PublisherServices::addBridge(World& world) {
    const bool testMode = ensure(world).bridgesInTestMode;
    Constant& bridge = world.createObject(kBridgeObject).addComponent<Constant>();
    bridge.isTest = testMode;
    return bridge;
}

}  // namespace velorun
