/*
 * Switches the menu between its screens by showing and hiding panels and zones, and moves the 3D
 * camera to match. Opening a screen may place the camera at once, while moves within the garage
 * only set nextTarget_ and leave glideCamera() to travel there frame by frame. expoActive_ tells
 * the controller whether to run that glide and look for picks, and expoPos_ tells the overview
 * from a single bike. It also turns a screen point into the name of the object under it and
 * reports the current screen to RewardController.
 */
#include "menu/MenuScreens.h"

#include <glm/gtc/matrix_transform.hpp>

#include "menu/MenuContext.h"
#include "menu/MenuUi.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiText.h"
#include "publisher/RewardController.h"
#include "shared/TextFormat.h"

namespace velorun {

namespace {

// Reach of the picking ray in world units, counted from the point where the ray starts.
constexpr float kPickDistance = 500.0f;
constexpr const char* kFreeReward = "FreeReward";
constexpr const char* kUnlockReward = "UnlockReward";

}  // namespace

void MenuScreens::start() {
    CalculateRatio();
    jumpTo(MenuUi::viewpoint(w_.startCams, 0));
}

void MenuScreens::showGold() {
    // shownGold_ starts at -1, so a balance of 0 is still written the first time. Without a text
    // widget it is not updated, so the balance is written once there is one.
    if (menu_.gold != shownGold_ && w_.moneyText) {
        shownGold_ = menu_.gold;
        w_.moneyText->setText(TextFormat::whole(menu_.gold));
    }
}

void MenuScreens::glideCamera() {
    Transform* camera = w_.Camera3D;
    if (!camera || !nextTarget_) return;
    // The share of the remaining way covered this frame: 0.02 s gives 0.06, so the camera slows as
    // it gets near. A frame longer than a third of a second is capped at 1 and lands on the target
    // instead of passing it.
    const float f = glm::clamp(menu_.owner().time().deltaTime() * kGlideRate, 0.0f, 1.0f);
    camera->setPosition(glm::mix(camera->position(), nextTarget_->position(), f));
    const glm::quat from = camera->rotation();
    glm::quat to = nextTarget_->rotation();
    // A quaternion and its negative are the same rotation, so flipping the sign changes only the
    // path taken.
    if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
    // Mixing leaves a vector shorter than unit length, which is no pure rotation until normalized.
    // The glm::quat constructor below takes w first, unlike the vector.
    const glm::vec4 m = glm::normalize(
        glm::mix(glm::vec4(from.x, from.y, from.z, from.w), glm::vec4(to.x, to.y, to.z, to.w), f));
    camera->setRotation(glm::quat(m.w, m.x, m.y, m.z));
}

void MenuScreens::jumpTo(Transform* viewpoint) {
    if (!viewpoint) return;
    // The target moves along with the camera; otherwise the next glide would pull it back to the
    // previous viewpoint.
    nextTarget_ = viewpoint;
    if (!w_.Camera3D) return;
    w_.Camera3D->setPosition(viewpoint->position());
    w_.Camera3D->setRotation(viewpoint->rotation());
}

void MenuScreens::CalculateRatio() {
    const Screen& screen = menu_.owner().engine().screen();
    if (screen.height <= 0 || !w_.Camera3D) return;
    // 1280 by 960 gives 1.33, below 1.4, and so the 72 degree view; 1920 by 1080 gives 1.78 and
    // the 60 degree one. The height check above keeps this from dividing by zero.
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (Camera* camera = w_.Camera3D->gameObject().getComponent<Camera>()) {
        camera->fieldOfView = ratio < kNarrowRatio ? kNarrowFieldOfView : kWideFieldOfView;
    }
}

void MenuScreens::hideMain() {
    MenuUi::show(w_.mainZone, false);
    MenuUi::show(w_.mainPanel, false);
    MenuUi::show(w_.Panel21, false);
    MenuUi::show(w_.customPanel, false);
}

void MenuScreens::showGarage() {
    RewardController::notify(kGarageState);
    jumpTo(MenuUi::viewpoint(w_.expoCams, 0));
    MenuUi::show(w_.expoZone, true);
    MenuUi::show(w_.expoPanel, true);
    MenuUi::show(MenuUi::childOf(w_.expoPanel, kOverviewControls), true);
    MenuUi::show(MenuUi::childOf(w_.expoPanel, kBikeControls), false);
    // The garage opens on the overview, so this has to agree with the two control groups set just
    // above.
    expoPos_ = 0;
    hideMain();
    expoActive_ = true;
}

void MenuScreens::showKit() {
    jumpTo(MenuUi::viewpoint(w_.customCams, 0));
    MenuUi::show(w_.customZone, true);
    MenuUi::show(w_.customPanel, true);
    MenuUi::show(w_.mainZone, false);
    MenuUi::show(w_.mainPanel, false);
    MenuUi::show(w_.Panel21, false);
    MenuUi::show(w_.expoPanel, false);
    // Lets the controller's update() run the camera glide on the kit stage too, not just in the
    // garage.
    expoActive_ = true;
}

void MenuScreens::showSettings() {
    MenuUi::show(w_.settingsPanel, true);
    hideMain();
}

void MenuScreens::showRecords() {
    hideMain();
    MenuUi::show(w_.recordPanel, true);
}

void MenuScreens::showMap() {
    MenuUi::show(w_.mainPanel, false);
    MenuUi::show(w_.Panel21, true);
    MenuUi::show(w_.expoPanel, false);
    MenuUi::show(w_.mainZone, false);
}

void MenuScreens::showLoading() {
    MenuUi::show(w_.mainPanel, false);
    MenuUi::show(w_.Panel21, false);
    MenuUi::show(w_.expoPanel, false);
    MenuUi::show(w_.mainZone, false);
}

void MenuScreens::backToMain() {
    jumpTo(MenuUi::viewpoint(w_.startCams, 0));
    MenuUi::show(w_.mainPanel, true);
    MenuUi::show(w_.mainZone, true);
    for (GameObject* o : {w_.Panel21, w_.expoPanel, w_.customPanel, w_.settingsPanel,
                          w_.recordPanel, w_.expoZone, w_.customZone}) {
        MenuUi::show(o, false);
    }
    // Stops the glide and the bike picking in the controller's update() while the main view is up.
    expoActive_ = false;
}

bool MenuScreens::backToOverview() {
    // With no single bike in view there is nothing to step back from; the false result makes
    // BackExpo() leave for the main view.
    if (expoPos_ != 1) return false;
    if (GameObject* overview = MenuUi::childOf(w_.expoCams, 0)) {
        // Only the target is set, so the camera glides back instead of jumping.
        nextTarget_ = &overview->transform();
    }
    MenuUi::show(MenuUi::childOf(w_.expoPanel, kOverviewControls), true);
    MenuUi::show(MenuUi::childOf(w_.expoPanel, kBikeControls), false);
    expoPos_ = 0;
    return true;
}

void MenuScreens::lookAtBike(int bike) {
    // Child 0 is the overview, so bike 1 uses child 1 with no shift. If the child is missing the
    // camera keeps its target, but the bike's controls still come up.
    if (GameObject* view = MenuUi::childOf(w_.expoCams, static_cast<std::size_t>(bike))) {
        nextTarget_ = &view->transform();
    }
    expoPos_ = 1;
    MenuUi::show(MenuUi::childOf(w_.expoPanel, kOverviewControls), false);
    MenuUi::show(MenuUi::childOf(w_.expoPanel, kBikeControls), true);
}

std::optional<std::string> MenuScreens::objectAt(glm::vec2 screenPoint) const {
    World& world = menu_.owner().world();
    if (EventSystem* events = EventSystem::find(world)) {
        // A button, not the bike behind it.
        if (events->isPointerOverUi(screenPoint)) return std::nullopt;
    }
    Camera* camera = w_.Camera3D ? w_.Camera3D->gameObject().getComponent<Camera>() : nullptr;
    const Screen& screen = menu_.owner().engine().screen();
    if (!camera || screen.width <= 0 || screen.height <= 0) return std::nullopt;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // Undoes the projection and the view together, taking a point from clip space back to the
    // world.
    const glm::mat4 inv = glm::inverse(camera->projectionMatrix(aspect) * camera->viewMatrix());
    // Maps pixels to the range -1 to 1: on a screen 1920 wide, x 960 gives 0 and x 1920 gives 1. y
    // needs no flip because its origin is at the bottom.
    const glm::vec2 ndc{2.0f * screenPoint.x / static_cast<float>(screen.width) - 1.0f,
                        2.0f * screenPoint.y / static_cast<float>(screen.height) - 1.0f};
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // The divide by w finishes the way back to world space; without it a perspective camera would
    // give a wrong ray. Both w values are then 1.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    RaycastHit hit;
    const glm::vec3 dir = glm::normalize(glm::vec3(farPoint - nearPoint));
    if (!PhysicsWorld::of(world).raycast(glm::vec3(nearPoint), dir, hit, kPickDistance)) {
        return std::nullopt;
    }
    if (!hit.gameObject) return std::nullopt;
    return hit.gameObject->name();
}

void MenuScreens::tellOverlayMain() const {
    RewardController::notify(kMainState, kFreeReward);
}

void MenuScreens::tellOverlayMap(bool offerUnlock) const {
    // The second argument is passed only when an unlock is on offer; otherwise the map state goes
    // out alone.
    if (offerUnlock) {
        RewardController::notify(kMapState, kUnlockReward);
    } else {
        RewardController::notify(kMapState);
    }
}

}  // namespace velorun
