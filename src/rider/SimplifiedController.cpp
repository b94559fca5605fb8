/*
 * Moves a rider along a loop of waypoints. start() collects the waypoints, draws the first speeds
 * and lane, and schedules Recalculate, which only sets new targets. Each update() eases the live
 * speed and offset towards those targets, moves the rider, then turns him to the aim point.
 */
#include "rider/SimplifiedController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/VertexAnimation.h"
#include "rider/RiderMath.h"
#include "shared/Route.h"

namespace velorun {

namespace {
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

float SimplifiedController::stepTowards(float from, float to, float maxStep) {
    const float gap = to - from;
    // Returning `to` itself ends the approach exactly, with no overshoot: from 6 to 7 with maxStep
    // 0.03 gives 6.03, from 6.99 gives 7.
    if (std::abs(gap) <= maxStep) return to;
    return from + std::copysign(maxStep, gap);
}

bool SimplifiedController::runOperation(std::string_view op) {
    // The name has to match the one start() hands to invokeRepeating.
    return dispatch<SimplifiedController>(op,
                                          {{"Recalculate", &SimplifiedController::Recalculate}});
}

void SimplifiedController::remap(const CloneMap& map) {
    // start() fills waypointArray from this pointer, so the remap has to come before it.
    if (waypointObject) waypointObject = &map.map(&waypointObject->gameObject())->transform();
}

void SimplifiedController::start() {
    thisTransform = &transform();
    if (transform().childCount() > 0) {
        anim1 = transform().child(0).gameObject().getComponent<VertexAnimation>();
    }
    Random& r = random();
    speed = r.range(kStartSpeedLow, kStartSpeedHigh);
    maxSpeed = r.range(kMaxSpeedLow, kMaxSpeedHigh);
    offset = nextOffset = r.range(-kLane, kLane);
    nextSpeed = speed;
    waypointArray.clear();
    if (waypointObject) {
        for (Transform* t : waypointObject->children()) waypointArray.push_back(t);
    }
    current = Route::wrap(current, static_cast<int>(waypointArray.size()));
    invokeRepeating("Recalculate", r.range(kFirstDrawLow, kFirstDrawHigh), kDrawInterval);
}

void SimplifiedController::Recalculate() {
    nextSpeed = random().range(kSlowest, maxSpeed);
    nextOffset = random().range(-kLane, kLane);
}

glm::vec3 SimplifiedController::aimPoint() const {
    // Indexes without a check: the list must not be empty, which update() makes sure of by
    // returning early.
    return Route::pointOnRoad(*waypointArray[static_cast<std::size_t>(current)], offset);
}

void SimplifiedController::update() {
    const float dt = time().deltaTime();
    offset = stepTowards(offset, nextOffset, kLaneRate * dt);
    speed = stepTowards(speed, nextSpeed, kSpeedRate * dt);
    rotationSpeed = speed * kTurnPerSpeed;
    if (anim1) anim1->play(speed < kSprintFrom ? kNormalClip : kSprintClip);
    const int count = static_cast<int>(waypointArray.size());
    if (count == 0) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 d = aimPoint() - here;
    // Compares squared distances, so the reach is about 2.24 units.
    if (glm::dot(d, d) < kReachSquared) current = Route::advance(current, count);
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt));
    // Asks for the aim point again because current may just have advanced.
    turnTowards(aimPoint(), dt);
}

void SimplifiedController::turnTowards(const glm::vec3& aim, float dt) {
    glm::vec3 dir = aim - transform().position();
    const float length = glm::length(dir);
    // Too close to have a direction; dividing by this length could give NaN.
    if (length < 1e-4f) return;
    dir /= length;
    // A nearly vertical direction is almost parallel to kUp and would leave the look rotation
    // undefined, so Z stands in.
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : kUp;
    transform().setRotation(
        RiderMath::slerp(transform().rotation(), glm::quatLookAtLH(dir, up), rotationSpeed * dt));
}

}  // namespace velorun
