/*
 * Decides the race by the tag of whatever enters the trigger, then switches the trigger off.
 */
#include "race/FinishLine.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "population/MoveWaypoints.h"
#include "race/GameController.h"

namespace velorun {

void FinishLine::start() {
    // MainCamera is taken from the object that carries the race controller.
    if (gameControl) MainCamera = &gameControl->gameObject();
}

void FinishLine::onTriggerEnter(Collider& other) {
    cross(other.gameObject());
}

bool FinishLine::cross(GameObject& other) {
    if (other.compareTag(kRivalTag)) {
        if (auto* rival = other.getComponentInParent<MoveWaypoints>()) rival->win = true;
        if (gameControl) gameControl->setRaceStatus(GameController::status::Lose);
    } else if (other.compareTag(kPlayerTag)) {
        // The over panel opens here only if setRaceStatus returned true for the win.
        const bool won = gameControl && gameControl->setRaceStatus(GameController::status::Win);
        if (won && gameControl->hud.overPanel) gameControl->hud.overPanel->setActive(true);
    } else {
        // Returning here leaves the trigger on, so an untagged object does not use up the finish.
        return false;
    }
    // Only the first rider through counts.
    if (auto* trigger = gameObject().getComponent<Collider>()) trigger->setEnabled(false);
    return true;
}

}  // namespace velorun
