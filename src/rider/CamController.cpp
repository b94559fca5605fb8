/*
 * Eases the camera toward its target after the frame's updates and fits its field of view to the
 * screen's shape. The fit is made at the start and again whenever CalculateRatio is called;
 * following needs a target.
 */
#include "rider/CamController.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "rider/RiderMath.h"

namespace velorun {

float CamController::fieldOfViewFor(float aspect) {
    return aspect < kWideAspect ? kSquareFieldOfView : kWideFieldOfView;
}

bool CamController::runOperation(std::string_view op) {
    return dispatch<CamController>(op, {{"CalculateRatio", &CamController::CalculateRatio}});
}

void CamController::remap(const CloneMap& map) {
    if (target) target = &map.map(&target->gameObject())->transform();
}

void CamController::start() {
    CalculateRatio();
}

void CamController::CalculateRatio() {
    const Screen& screen = engine().screen();
    // A screen without height has no aspect, and the division below would fail.
    if (screen.height <= 0) return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (auto* camera = gameObject().getComponent<Camera>())
        camera->fieldOfView = fieldOfViewFor(aspect);
}

void CamController::lateUpdate() {
    if (!target) return;
    const float dt = time().deltaTime();
    Transform& self = transform();
    const glm::vec3 p = self.position();
    // With a rate of 5 and a frame of 0.1 s the camera closes half the gap; the clamp keeps long
    // frames from passing the target.
    self.setPosition(p + (target->position() - p) * RiderMath::clamp01(diffY * dt));
    const glm::vec3 e = target->eulerAngles();
    // Zeroing z drops the target's roll, so the horizon stays level.
    const glm::quat level = Transform::fromEuler({e.x, e.y, 0.0f});
    self.setRotation(RiderMath::lerp(self.rotation(), level, diffX * dt));
}

}  // namespace velorun
