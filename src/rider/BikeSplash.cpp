/*
 * When this object hits something tagged as water, hides the rider's fakeBike and spawns a splash
 * where it stands; a missing rider or splash template skips only its own half.
 */
#include "rider/BikeSplash.h"

#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "rider/CyclistController.h"

namespace velorun {

void BikeSplash::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(kWaterTag)) return;
    CyclistController* rider =
        player ? player->gameObject().getComponent<CyclistController>() : nullptr;
    if (rider && rider->fakeBike) rider->fakeBike->gameObject().setActive(false);
    if (splash) {
        world().instantiate(*splash, transform().position(),
                            Transform::fromEuler({kSplashTilt, 0.0f, 0.0f}));
    }
}

}  // namespace velorun
