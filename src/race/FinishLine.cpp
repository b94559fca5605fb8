#include "race/FinishLine.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "population/MoveWaypoints.h"
#include "race/GameController.h"

namespace velorun {

namespace {
GameController* controllerOf(GameObject* camera) {
    return camera ? camera->getComponent<GameController>() : nullptr;
}
}  // namespace

void FinishLine::start() {
    gameControl = controllerOf(world().find(GameController::kObjectName));
}

void FinishLine::onTriggerEnter(Collider& other) {
    cross(other.gameObject());
}

bool FinishLine::cross(GameObject& other) {
    if (other.compareTag(kRivalTag)) {
        if (auto* rival = other.getComponentInParent<MoveWaypoints>()) rival->win = true;
        if (gameControl) gameControl->setRaceStatus(GameController::status::Lose);
    } else if (other.compareTag(kPlayerTag)) {
        const bool won = gameControl && gameControl->setRaceStatus(GameController::status::Win);
        MainCamera = world().find(GameController::kObjectName);
        GameController* camera = controllerOf(MainCamera);
        if (won && camera && camera->overPanel) camera->overPanel->setActive(true);
    } else {
        return false;
    }
    // Only the first rider through counts.
    if (auto* trigger = gameObject().getComponent<Collider>()) trigger->setEnabled(false);
    return true;
}

}  // namespace velorun
