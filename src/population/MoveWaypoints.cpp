/*
 * Steers a rider along the waypoints by easing two values, speed and lane offset, towards the
 * targets nextSpeed and nextOffset. The timed Detect casts rays, stores what it meets in forward,
 * left and right, and lets Recalculate turn those flags into new targets. Each frame update first
 * adjusts the speed cap to the slope, then lets the race status choose between riding and rolling
 * out. Both paths move along the rider's own forward axis and turn it towards a point on the road,
 * so steering comes from rotation alone.
 */
#include "population/MoveWaypoints.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/VertexAnimation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "rider/CyclistController.h"
#include "rider/RiderMath.h"
#include "shared/RaceControl.h"
#include "shared/Route.h"
#include "shared/RouteLayout.h"

namespace velorun {

namespace {

constexpr float kPlaybackMin = 0.8f;
constexpr float kPlaybackMax = 1.1f;
constexpr int kFirstFrameMin = 2;
constexpr int kFirstFrameEnd = 15;
constexpr float kLevelSpeedMin = -0.5f;
constexpr float kFirstDetectMin = 0.5f;
constexpr float kFirstDetectMax = 1.0f;
constexpr float kWrapPitch = 300.0f;
constexpr float kFullCircle = 360.0f;
// Scenes 1 and 3 climb gently: any climb past 16 degrees is felt at half of 16.
constexpr float kGentleClampPitch = -16.0f;
constexpr float kGentleFactor = 0.5f;
constexpr float kSteepKnee = -5.0f;
constexpr float kSteepFactor = 0.5f;
constexpr float kSteepestPitch = -8.0f;
constexpr float kDescentRate = 1.5f;
constexpr float kClimbDrag = 11.0f;
constexpr float kDegreeFactor = 0.017f;  // the climb curve was tuned with this, not pi/180
constexpr float kSprintPitch = -3.0f;
constexpr float kSprintSpeed = 8.0f;
constexpr float kOffsetRate = 0.8f;
constexpr float kSpeedRate = 2.0f;
constexpr float kTurnPerSpeed = 1.0f / 2.5f;
constexpr float kEndBrake = 3.0f;
constexpr glm::vec3 kRayLift{0.0f, 1.0f, 0.0f};
constexpr float kPassingMin = 0.1f;
constexpr float kPassingMax = 0.5f;
constexpr float kSidestep = 1.0f;
constexpr float kLaneMin = -2.4f;
constexpr float kLaneMax = 2.41f;
constexpr float kCruiseMin = 7.0f;
// The player's wheel: a rival this close behind him in his lane holds his pace and steers by.
constexpr float kClearAhead = 3.0f;
constexpr float kClearSide = 0.8f;
constexpr float kPassBeside = 1.2f;
constexpr float kAlongsideSlack = 2.0f;
constexpr float kPullOutNear = 0.2f;
constexpr int kScenePacedGently1 = 1;
constexpr int kScenePacedGently3 = 3;

// Gives null when either the object or the component is missing, so the caller has one pointer to
// test.
template <class T>
T* componentOn(World& world, const char* name) {
    GameObject* o = world.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

// Descents pass through unchanged; climbs are softened. In scenes 1 and 3 a pitch of -20 is
// clamped to -16 and felt as -8. Elsewhere the part beyond -5 counts half, so -9 is felt as -7,
// and the result stops at -8.
float MoveWaypoints::feltPitch(float p, int scene) {
    if (scene == kScenePacedGently1 || scene == kScenePacedGently3) {
        if (p < kGentleClampPitch) p = kGentleClampPitch;
        if (p < 0.0f) p *= kGentleFactor;
    } else {
        if (p < kSteepKnee) p = (p - kSteepKnee) * kSteepFactor + kSteepKnee;
        if (p < kSteepestPitch) p = kSteepestPitch;
    }
    return p;
}

// Downhill the cap eases towards top plus the pitch in degrees; uphill it eases towards a
// shrinking share of top. At a felt pitch of -8 that share is exp(-11 * tan(0.136)), about 0.22,
// so a top of 10 heads for 2.2. On exactly level road the cap returns to top at once, without
// easing.
float MoveWaypoints::nextCap(float cap, float top, float p, float dt) {
    if (p > 0.0f) return RiderMath::lerp(cap, top + p, kDescentRate * dt);
    if (p < 0.0f) {
        const float climb = std::exp(-kClimbDrag * std::tan(kDegreeFactor * std::abs(p)));
        return RiderMath::lerp(cap, top * climb, dt);
    }
    return top;
}

float MoveWaypoints::approach(float from, float to, float maxStep) {
    const float gap = std::abs(to - from);
    // Equal values leave here, since the fraction below would divide by zero. Otherwise maxStep /
    // gap turns a distance into a lerp fraction: from 0 to 2 with a step of 0.5 it is 0.25, giving
    // 0.5.
    if (gap == 0.0f) return from;
    return RiderMath::lerp(from, to, maxStep / gap);
}

float MoveWaypoints::pitchOf(const Transform& t) {
    float p = t.localEulerAngles().x;
    // Angles above 300 are taken as negative ones, so 350 becomes -10, a climb, while 10 stays a
    // descent.
    if (p > kWrapPitch) p -= kFullCircle;
    return p;
}

bool MoveWaypoints::runOperation(std::string_view op) {
    return dispatch<MoveWaypoints>(op, {{"Detect", &MoveWaypoints::Detect},
                                        {"Recalculate", &MoveWaypoints::Recalculate},
                                        {"CancelCollider", &MoveWaypoints::CancelCollider},
                                        {"EnableCollider", &MoveWaypoints::EnableCollider}});
}

// Speed and lane jump at once, but nextSpeed and nextOffset keep their values, so raceStep eases
// the rider back towards its earlier targets.
void MoveWaypoints::pushedPastBy(float newSpeed, float newOffset) {
    speed = newSpeed;
    offset = newOffset;
    CancelCollider();
}

void MoveWaypoints::start() {
    selection = 0;
    thisTransform = &transform();
    if (transform().childCount() > 0) {
        anim1 = transform().child(0).gameObject().getComponent<VertexAnimation>();
    }
    if (anim1) {
        anim1->setSpeed(random().range(kPlaybackMin, kPlaybackMax));
        anim1->setCurrentFrame(random().range(kFirstFrameMin, kFirstFrameEnd));
    }
    if (auto* layout = componentOn<RouteLayout>(world(), RouteLayout::kObjectName)) {
        waypointArray = &layout->waypointArray;
        pelotonSpeed = layout->pelotonSpeed;
    }
    if (!gameControl || waypointCount() == 0) {
        Log::error("MoveWaypoints: rider '{}' has no race controller or no route; it stays put",
                   gameObject().name());
    }
    // With targets equal to the current values the rider has nothing to ease towards until Detect,
    // a contact or the cap changes them.
    nextOffset = offset;
    nextSpeed = speed;
    // A personal handicap of up to 0.5, taken off the cap in Recalculate, so riders under the same
    // limit still choose different speeds.
    levelSpeed = random().range(kLevelSpeedMin, 0.0f);
    // The random first delay spreads the ray casts of riders started together over different
    // frames.
    invokeRepeating("Detect", random().range(kFirstDetectMin, kFirstDetectMax), kDetectInterval);
    if (gameControl) {
        maxSpeed = gameControl->session().enemyMaxSpeed;
        currentScene = gameControl->session().currentScene;
    }
}

void MoveWaypoints::update() {
    // The steps below use gameControl and index the route without testing them again, so this
    // check has to stay ahead of them.
    if (!gameControl || waypointCount() == 0) return;
    updateCap();
    const float dt = time().deltaTime();
    switch (gameControl->raceStatus()) {
        case RaceStatus::CountDown:
            // The go flag keeps the mounting clip from being started again on later countdown
            // frames.
            if (!go) {
                go = true;
                play(kMountClip);
            }
            break;
        case RaceStatus::Race:
            raceStep(dt);
            break;
        case RaceStatus::Win:
        case RaceStatus::Lose:
            endStep(dt);
            break;
        case RaceStatus::Start:
            break;
    }
}

void MoveWaypoints::updateCap() {
    // The rival limit is read again each frame, so a change during the race takes effect on the
    // next update.
    topSpeed = gameControl->session().enemyMaxSpeed;
    pitch_ = feltPitch(pitchOf(transform()), currentScene);
    maxSpeed = nextCap(maxSpeed, topSpeed, pitch_, time().deltaTime());
    // Only the target is cut here. The actual speed comes down through the easing in raceStep, so
    // a rider reaching a climb slows gradually.
    if (maxSpeed < nextSpeed) nextSpeed = maxSpeed;
    first = true;
}

void MoveWaypoints::raceStep(float dt) {
    setPlaybackSpeed(1.0f);
    rayOrigin = transform().position() + kRayLift;
    // The lane changes by 0.8 units per second, so moving over by 1.6 takes two seconds.
    offset = approach(offset, nextOffset, kOffsetRate * dt);
    // A peloton rider is held at the bunch's pace and only nudged by last frame's gap.
    const float gap = std::abs(nextSpeed - speed);
    if (gameObject().name() == kPelotonName) speed = pelotonSpeed;
    // For a rider outside the peloton this is a change of 2 units per second: from 7 towards 9
    // with dt 0.02 the fraction is 0.02 and the speed becomes 7.04. A zero gap takes the fraction
    // 1 to avoid dividing by zero.
    speed = RiderMath::lerp(speed, nextSpeed, gap == 0.0f ? 1.0f : kSpeedRate * dt / gap);
    // Comes after the easing so that the limit behind the player has the last word over nextSpeed.
    keepClearOfPlayer();
    rotationSpeed = speed * kTurnPerSpeed;
    // pitch_ is the felt pitch, so in scenes 1 and 3 the sprint clip needs a real climb steeper
    // than 6 degrees, elsewhere 3.
    if (pitch_ < kSprintPitch || speed >= kSprintSpeed) {
        play(kSprintClip);
    } else {
        play(kNormalClip);
    }
    advanceOnReach(Route::pointOnRoad(*target(true), offset));
    // Runs after the advance so the branch is chosen for the waypoint now aimed at; the point is
    // then worked out anew for turning, as both current and selection may have changed.
    decideSplit();
    if (speed < kSlowestSpeed) speed = kSlowestSpeed;
    transform().translate({0.0f, 0.0f, speed * dt});
    turnTowards(Route::pointOnRoad(*target(true), offset), dt);
}

void MoveWaypoints::keepClearOfPlayer() {
    // The rays look only twice a second: in between, a faster rival would ride into the
    // player's back wheel.
    const CyclistController* player = playerRider;
    if (!player) return;
    const glm::vec3 d = player->transform().position() - transform().position();
    const float ahead = glm::dot(d, transform().forward());
    const float side = glm::dot(d, transform().right());
    // Acts when the player is at most 3 units ahead and 0.8 to either side, measured along the
    // rider's own axes.
    if (ahead <= 0.0f || ahead > kClearAhead || std::abs(side) > kClearSide) return;
    speed = std::min(speed, std::max(player->speed, kSlowestSpeed));
    // Round him on the side with more road, unless already on the way.
    const float his = offset + side;
    const float left = his - kPassBeside;
    const float right = his + kPassBeside;
    // With the player at 1.5, passing right would need 2.7, beyond the 2.41 edge, so the rider
    // goes left to 0.3. Where both sides fit, it goes left if the player is to its right, and
    // right otherwise.
    const float target = left >= kLaneMin && (right > kLaneMax || side > 0.0f) ? left : right;
    if (std::abs(nextOffset - his) < kPassBeside)
        nextOffset = std::clamp(target, kLaneMin, kLaneMax);
}

void MoveWaypoints::endStep(float dt) {
    play(win ? kWinClip : kLoseClip);
    cancelInvoke("Detect");
    // Braking takes 3 units of speed per second, so a rider at 9 stops in about three seconds; the
    // clamp below keeps it from rolling backwards.
    speed -= kEndBrake * dt;
    if (speed < 0.0f) {
        speed = 0.0f;
        setPlaybackSpeed(0.0f);
    }
    const glm::vec3 point = Route::pointOnRoad(*target(false), offset);
    advanceOnReach(point);
    transform().translate({0.0f, 0.0f, speed * dt});
    turnTowards(point, dt);
}

void MoveWaypoints::play(std::string_view clip) {
    if (anim1) anim1->play(clip);
}

void MoveWaypoints::setPlaybackSpeed(float s) {
    if (anim1) anim1->setSpeed(s);
}

int MoveWaypoints::waypointCount() const {
    return waypointArray ? static_cast<int>(waypointArray->size()) : 0;
}

const Transform* MoveWaypoints::target(bool followSplit) {
    // The wrapped index is stored back in current, not just used locally. The route must not be
    // empty, which update has checked.
    current = Route::wrap(current, waypointCount());
    const Transform& w = (*waypointArray)[static_cast<std::size_t>(current)]->transform();
    if (followSplit && selection == 1 && Route::hasSplit(w)) return Route::alternative(w);
    return &w;
}

void MoveWaypoints::advanceOnReach(const glm::vec3& point) {
    const glm::vec3 d = point - transform().position();
    // Compares squared distances, so a reach of 5 means about 2.24 units. One call moves on by one
    // waypoint at most.
    if (glm::dot(d, d) < kReachSquared) current = Route::advance(current, waypointCount());
}

void MoveWaypoints::decideSplit() {
    const Transform& w = (*waypointArray)[static_cast<std::size_t>(current)]->transform();
    if (!Route::hasSplit(w)) {
        nextChild = false;
        return;
    }
    // The branch is chosen once on entering a split. nextChild holds that choice over consecutive
    // split waypoints, even if the lane offset changes sign, until a waypoint without a split
    // clears it.
    if (nextChild) return;
    nextChild = true;
    selection = offset < 0.0f ? 0 : 1;
}

void MoveWaypoints::turnTowards(const glm::vec3& point, float dt) {
    glm::vec3 dir = point - transform().position();
    // A point this close gives no usable direction, and normalizing a zero vector would yield
    // invalid numbers.
    if (glm::dot(dir, dir) < 1e-8f) return;
    dir = glm::normalize(dir);
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // An almost vertical direction is nearly parallel to the usual up vector and would leave the
    // look rotation undefined, so another axis stands in.
    if (std::abs(glm::dot(dir, up)) > 0.999f) up = {0.0f, 0.0f, 1.0f};
    const glm::quat look = glm::quatLookAtLH(dir, up);
    transform().setRotation(RiderMath::slerp(transform().rotation(), look, rotationSpeed * dt));
}

void MoveWaypoints::Detect() {
    PhysicsWorld& physics = PhysicsWorld::of(world());
    RaycastHit hit;
    const glm::vec3 ahead = transform().forward();
    if (!physics.raycast(rayOrigin, ahead, hit, PhysicsWorld::kUnlimited, true) ||
        !hit.gameObject) {
        forward = 0;
    } else if (hit.gameObject->compareTag(kBikeTag)) {
        forward = 1;
        // The collider that was hit may sit on a child, so the rider component is looked up
        // through its parents.
        if (auto* other = hit.gameObject->getComponentInParent<MoveWaypoints>()) {
            nextSpeed = other->speed;
        }
    } else if (hit.gameObject->compareTag(kPlayerTag)) {
        forward = 1;
        auto* player = hit.gameObject->getComponentInParent<CyclistController>();
        if (!player) player = playerRider;
        if (player) {
            nextSpeed = player->speed;
            if (player->speed > maxSpeed) {
                nextSpeed = maxSpeed + random().range(kPassingMin, kPassingMax);
            }
        }
    } else if (hit.gameObject->compareTag(kObstacleTag)) {
        // Swerve to the other half of the road at once and look again next time.
        offset = nextOffset = offset < 0.0f ? kSidestep : -kSidestep;
        // Leaving here skips Recalculate, which could replace the swerve with another lane; the
        // three flags keep their values from the previous look.
        return;
    } else {
        forward = 0;
    }
    left = riderAlong(-transform().right());
    right = riderAlong(transform().right());
    Recalculate();
}

// Only the first thing hit counts, at whatever distance: an object between two riders hides one
// from the other.
int MoveWaypoints::riderAlong(const glm::vec3& direction) {
    RaycastHit hit;
    if (!PhysicsWorld::of(world()).raycast(rayOrigin, direction, hit, PhysicsWorld::kUnlimited,
                                           true) ||
        !hit.gameObject) {
        return 0;
    }
    return hit.gameObject->compareTag(kBikeTag) || hit.gameObject->compareTag(kPlayerTag) ? 1 : 0;
}

void MoveWaypoints::Recalculate() {
    const float cap = maxSpeed + levelSpeed;
    // A free rider picks a new lane and speed; one with company only at its side keeps its lane
    // and varies its speed. Blocked ahead with one side taken, it moves towards the other. Blocked
    // ahead with both sides alike, it stays in lane at the speed Detect set.
    if (left == 0 && right == 0 && forward == 0) {
        nextOffset = random().range(kLaneMin, kLaneMax);
        nextSpeed = random().range(kCruiseMin, cap);
    } else if (forward == 0) {
        nextSpeed = random().range(nextSpeed - kAlongsideSlack, cap);
    } else if (left == 1 && right == 0) {
        nextOffset = random().range(-kPullOutNear, kLaneMax);
    } else if (right == 1 && left == 0) {
        nextOffset = random().range(kLaneMin, kPullOutNear);
    }
    // Raises the actual speed along with the target, without easing: following a rider at 1.0
    // gives 1.5 at once.
    if (nextSpeed < kSlowestTarget) speed = nextSpeed = kSlowestTarget;
}

void MoveWaypoints::CancelCollider() {
    // A trigger collider reports overlaps but does not block, so others can ride through until
    // EnableCollider makes it solid again.
    if (auto* collider = gameObject().getComponent<Collider>()) collider->setTrigger(true);
    invoke("EnableCollider", kColliderOffSeconds);
}

void MoveWaypoints::EnableCollider() {
    if (auto* collider = gameObject().getComponent<Collider>()) collider->setTrigger(false);
}

void MoveWaypoints::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(kBikeTag)) return;
    if (auto* other = collision.gameObject->getComponentInParent<MoveWaypoints>()) {
        // If both riders receive this call, the second copies the value the first has just taken,
        // so they end with one shared lane target.
        nextOffset = other->nextOffset;
    }
}

}  // namespace velorun
