/*
 * Bobs a child arrow between two sibling points while spinning it. The three children are looked
 * up once by index at the start; if any is lacking, the pointers stay null and the arrow stands
 * still.
 */
#include "rider/BikeArrow.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "rider/RiderMath.h"

namespace velorun {

namespace {
constexpr std::size_t kArrow = 0;
constexpr std::size_t kUp = 1;
constexpr std::size_t kDown = 2;
}  // namespace

void BikeArrow::start() {
    Transform& self = transform();
    if (self.childCount() <= kDown) {
        Log::error("BikeArrow: '{}' needs the arrow and its two end points as children",
                   gameObject().name());
        return;
    }
    arrowTransform = &self.child(kArrow);
    upPos = &self.child(kUp);
    downPos = &self.child(kDown);
}

void BikeArrow::update() {
    if (!arrowTransform || !upPos || !downPos) return;
    const float dt = time().deltaTime();
    const glm::vec3 goal = (dir == 1 ? upPos : downPos)->position();
    const glm::vec3 p = arrowTransform->position();
    // The share is clamped so a frame longer than half a second lands on the goal instead of
    // overshooting it.
    const glm::vec3 now = p + (goal - p) * RiderMath::clamp01(kBobRate * dt);
    arrowTransform->setPosition(now);
    // Each step covers only part of the gap left, so waiting for an exact arrival could take
    // forever.
    if (glm::length(goal - now) < kTurnBack) dir = dir == 1 ? -1 : 1;
    arrowTransform->rotate(glm::vec3(kSpinDegrees * dt, 0.0f, 0.0f));
}

}  // namespace velorun
