/*
 * Drives a traffic car along the route's waypoints, steering to a lane offset at each one. Every
 * frame of a running race update() either drives or brakes, then spins the wheels. Between frames
 * two repeating calls choose the targets it uses: Detect matches a car ahead and sets front, and
 * Recalculate draws a new speed and lane only while front is clear. Contact with the player ends
 * both calls and switches the car to braking for good.
 */
#include "population/CarMover.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "shared/RaceControl.h"
#include "shared/Route.h"
#include "shared/RouteLayout.h"

namespace velorun {

namespace {
constexpr float kSpeedDrawLow = -1.0f;
constexpr float kSpeedDrawHigh = 1.1f;
constexpr float kLaneDrawLow = -0.35f;
constexpr float kLaneDrawHigh = 0.36f;
constexpr float kWideLaneDrawLow = -0.75f;
constexpr float kWideLaneDrawHigh = 0.76f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// A part that was never set stays null, and the code using these pointers checks for that.
Transform* remapped(const CloneMap& map, Transform* t) {
    return t ? &map.map(&t->gameObject())->transform() : nullptr;
}

// The controller of a car whose body a ray or a contact met: two levels above the body.
CarMover* carOfBody(const GameObject& body) {
    // Steps up through the parents with a check at each level, so a body with a shallower
    // hierarchy gives null.
    const Transform* chassis = body.transform().parent();
    const Transform* root = chassis ? chassis->parent() : nullptr;
    return root ? root->gameObject().getComponent<CarMover>() : nullptr;
}
}  // namespace

// Timed calls are scheduled by name, so the strings passed to invoke, invokeRepeating and
// cancelInvoke must match these entries.
bool CarMover::runOperation(std::string_view op) {
    return dispatch<CarMover>(op, {
                                      {"Detect", &CarMover::Detect},
                                      {"Recalculate", &CarMover::Recalculate},
                                      {"DisableCollider", &CarMover::DisableCollider},
                                      {"RestoreCollider", &CarMover::RestoreCollider},
                                  });
}

void CarMover::remap(const CloneMap& map) {
    frontAxis = remapped(map, frontAxis);
    backAxis = remapped(map, backAxis);
    leftPos = remapped(map, leftPos);
    rightPos = remapped(map, rightPos);
}

void CarMover::start() {
    // A second start would draw new values and schedule both repeating calls again.
    if (setUp_) return;
    setUp_ = true;
    thisTransform = &transform();
    if (GameObject* holder = world().find(RouteLayout::kObjectName)) {
        if (auto* layout = holder->getComponent<RouteLayout>()) {
            // Borrows the layout's array, which must outlive this pointer. With no layout the
            // waypoint count is 0 and the car drives straight on.
            waypointArray = &layout->waypointArray;
        }
    }
    speed = random().range(kLowSpeed, kSetUpSpeedTop);
    // Both lanes start equal; Recalculate then shifts nextOffset only, while offset is the lane
    // used when braking.
    offset = nextOffset = random().range(kLaneLeft, kLaneRight);
    nextSpeed = speed;
    invokeRepeating("Detect", kDetectDelay, kDetectInterval);
    invokeRepeating("Recalculate", kRecalculateDelay, kRecalculateInterval);
}

bool CarMover::onSlowStage() const {
    return gameControl && gameControl->session().levelID == kStageSeventeen;
}

int CarMover::waypointCount() const {
    return waypointArray ? static_cast<int>(waypointArray->size()) : 0;
}

// Gives null for an index out of range or an empty entry; advanceWithin() and turnTowards() then
// do nothing.
Transform* CarMover::waypoint(int index) const {
    if (index < 0 || index >= waypointCount()) return nullptr;
    GameObject* w = (*waypointArray)[static_cast<std::size_t>(index)];
    return w ? &w->transform() : nullptr;
}

// ---- each frame ------------------------------------------------------------------------------

void CarMover::update() {
    if (!setUp_ || !gameControl || gameControl->raceStatus() != RaceStatus::Race) return;
    const float dt = time().deltaTime();
    if (stop) {
        rollToAStop(dt);
    } else {
        drive(dt);
    }
    spinWheels(dt);
}

void CarMover::drive(float dt) {
    if (onSlowStage()) speed = kSlowStageSpeed;
    // The turn rate and wheel spin follow speed, while the car itself moves by nextSpeed.
    rotationSpeed = speed * kTurnPerSpeed;
    // Comes before the turn, so a car that has just reached a waypoint already steers for the next
    // one this frame.
    advanceWithin(kReachSquared, nextOffset);
    transform().translate(glm::vec3(0.0f, 0.0f, nextSpeed * dt));
    turnTowards(nextOffset, dt);
}

void CarMover::rollToAStop(float dt) {
    advanceWithin(kStopReachSquared, offset);
    speed = std::max(speed - kStopDeceleration * dt, 0.0f);
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt));
    turnTowards(offset, dt);
}

void CarMover::advanceWithin(float squaredReach, float lane) {
    const Transform* target = waypoint(current);
    if (!target) return;
    // Compares squared distances to avoid a root, so callers must pass a reach that is already
    // squared.
    if (squaredDistance(transform().position(), Route::pointOnRoad(*target, lane)) < squaredReach) {
        current = Route::advance(current, waypointCount());
    }
}

void CarMover::turnTowards(float lane, float dt) {
    const Transform* target = waypoint(current);
    if (!target) return;
    glm::vec3 dir = Route::pointOnRoad(*target, lane) - transform().position();
    const float length = glm::length(dir);
    // A car standing on its target has no direction to face, and dividing by the length would give
    // no usable one.
    if (length < 1e-4f) return;
    dir /= length;
    // A look rotation needs an up vector that is not parallel to the direction, so a nearly
    // vertical one uses the z axis.
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : kUp;
    // Capped at 1 so that a long frame lands on the wanted rotation and does not swing past it.
    const float t = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    transform().setRotation(glm::slerp(transform().rotation(), glm::quatLookAtLH(dir, up), t));
}

void CarMover::spinWheels(float dt) {
    const glm::vec3 spin(kWheelDegreesPerSpeed * speed * dt, 0.0f, 0.0f);
    if (frontAxis) frontAxis->rotate(spin);
    if (backAxis) backAxis->rotate(spin);
}

// ---- timed calls -----------------------------------------------------------------------------

void CarMover::Detect() {
    // Cleared on each call, so once the road ahead is free Recalculate may choose a speed again.
    front = false;
    auto* physics = dynamic_cast<PhysicsWorld*>(world().physics());
    if (!physics) return;
    RaycastHit hit;
    bool seen = leftPos && physics->raycast(leftPos->position(), leftPos->forward(), hit);
    // The right ray is cast only when the left one has met nothing.
    if (!seen) seen = rightPos && physics->raycast(rightPos->position(), rightPos->forward(), hit);
    if (!seen || !hit.gameObject || !hit.gameObject->compareTag(kBodyTag)) return;
    if (const CarMover* ahead = carOfBody(*hit.gameObject)) {
        // Follows the leader's target speed, less kFollowGap; the clamp in Recalculate is not
        // applied here.
        nextSpeed = ahead->nextSpeed - kFollowGap;
        front = true;
    }
}

void CarMover::Recalculate() {
    if (front) return;
    // Drawn around speed and not the last nextSpeed, so the draws do not add up: a speed of 10
    // gives 9 to 11.1 before the clamp. The lane below does build on its last value and wanders.
    nextSpeed =
        std::clamp(speed + random().range(kSpeedDrawLow, kSpeedDrawHigh), kLowSpeed, kHighSpeed);
    nextOffset =
        std::clamp(nextOffset + random().range(kLaneDrawLow, kLaneDrawHigh), kLaneLeft, kLaneRight);
    if (!onSlowStage()) return;
    // The slow stage adds a second, wider draw to the lane just clamped, then replaces the drawn
    // speed with a fixed one.
    nextOffset = std::clamp(nextOffset + random().range(kWideLaneDrawLow, kWideLaneDrawHigh),
                            kWideLaneLeft, kWideLaneRight);
    nextSpeed = kSlowStageTarget;
}

// The body is the first child of the root's first child, the same two levels that carOfBody()
// climbs.
BoxCollider* CarMover::bodyCollider() const {
    const Transform& root = transform();
    if (root.childCount() == 0 || root.child(0).childCount() == 0) return nullptr;
    return root.child(0).child(0).gameObject().getComponent<BoxCollider>();
}

void CarMover::DisableCollider() {
    if (BoxCollider* body = bodyCollider()) body->setEnabled(false);
    invoke("RestoreCollider", kColliderOffSeconds);
}

void CarMover::RestoreCollider() {
    if (BoxCollider* body = bodyCollider()) body->setEnabled(true);
}

void CarMover::onTriggerEnter(Collider& other) {
    // Once stop is set, later contacts are ignored.
    if (stop || !other.gameObject().compareTag(kPlayerTag)) return;
    if (gameControl) gameControl->session().cars -= 1;
    // The root's own collider is the trigger volume: off, so the car is counted once.
    if (auto* volume = gameObject().getComponent<Collider>()) volume->setEnabled(false);
    cancelInvoke("RestoreCollider");
    cancelInvoke("Detect");
    cancelInvoke("Recalculate");
    stop = true;
    // The car has been moving at nextSpeed, so braking starts from that value and the change to
    // rollToAStop() makes no jump.
    speed = nextSpeed;
}

}  // namespace velorun
