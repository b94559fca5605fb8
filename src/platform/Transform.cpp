/*
 * Stores a pose relative to the parent and works out world values on demand by recursing up the
 * parent chain. World setters convert to local values first, and writes take a fresh stamp through
 * changed, which lets changedSince detect a stale world pose. The parent pointer and the parent's
 * child list describe the same link, so setParent updates both together.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace velorun {

namespace {
constexpr float kEpsilon = 1e-6f;
const glm::vec3 kRight{1, 0, 0};
const glm::vec3 kUp{0, 1, 0};
const glm::vec3 kForward{0, 0, 1};
}  // namespace

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

// A product per axis that leaves out rotation: a rotated child under an unevenly scaled parent is
// skewed, which three numbers cannot express.
glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return parent_->lossyScale() * localScale_;
}

void Transform::setPosition(const glm::vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
    changed();
}

void Transform::setRotation(const glm::quat& worldRotation) {
    glm::quat r = glm::normalize(worldRotation);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated writes.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
    changed();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    setPosition(p);
    setRotation(r);
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of fromEuler (Y * X * Z); angles wrapped into [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element holds minus the sine of the X angle. Rounding can push it slightly past 1,
    // where asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 1.0f - kEpsilon) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X at 90 degrees up or down, Y and Z turn about the same axis and only their
        // combination is known, so Y takes all of it and Z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // asin keeps X within 90 degrees of zero, so -30 reads back as 330, and a turn of 100 about X
    // reads back as (80, 180, 180), the same rotation.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(fromEuler(degrees));
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = fromEuler(degrees);
    changed();
}

glm::vec3 Transform::right() const {
    return rotation() * kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}
glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}

void Transform::setForward(const glm::vec3& direction) {
    // A direction of almost no length cannot be normalized, so the rotation stays as it was.
    if (glm::length(direction) < kEpsilon) return;
    lookAt(position() + direction);
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::length(dir) < kEpsilon) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector parallel to the view direction gives no sideways axis, so looking straight up
    // or down uses world forward instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 1.0f - kEpsilon) up = kForward;
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::lookAt(const Transform& target, const glm::vec3& worldUp) {
    lookAt(target.position(), worldUp);
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // The delta is turned but not scaled: a move of 1 along an axis covers one world unit even if
    // the object is scaled.
    glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left to turn about the world's.
        localRotation_ = glm::normalize(localRotation_ * q);
        changed();
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < kEpsilon) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned, then the object itself by the same amount. A quarter
    // turn about +Y around the origin takes (1, 0, 0) to (0, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

glm::mat4 Transform::localMatrix() const {
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const glm::mat4 local = localMatrix();
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    // Scale, then rotation, then offset: with scale 2 and offset (5, 0, 0), the point (1, 0, 0)
    // lands on (7, 0, 0) in the parent's space.
    glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, outermost ancestor first: 7 less the offset 5, divided by
// scale 2, is 1 again.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    glm::vec3 s = localScale_;
    // An axis scaled to almost zero has no inverse; it counts as 1 so the result stays finite.
    glm::vec3 safe{std::abs(s.x) < kEpsilon ? 1.0f : s.x, std::abs(s.y) < kEpsilon ? 1.0f : s.y,
                   std::abs(s.z) < kEpsilon ? 1.0f : s.z};
    return (glm::inverse(localRotation_) * (p - localPosition_)) / safe;
}

// Offset and scale play no part, unlike in transformPoint.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    // Read before the link changes, because both go through parent_. Scale is not carried over, so
    // the world scale may differ under the new parent.
    glm::vec3 p = position();
    glm::quat r = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    // Needed even when the local values stay the same, since a new parent changes the world pose.
    // A new child goes to the end of the sibling order.
    changed();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) setPositionAndRotation(p, r);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Looks at direct children only; the first in sibling order wins when names repeat.
Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == childName) return c;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

bool Transform::changedSince(std::uint64_t stamp) const {
    // A write stamps just the transform it touches, not those below, so ancestors have to be
    // checked too.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t->changedAt_ > stamp) return true;
    }
    return false;
}

void Transform::changed() {
    changedAt_ = owner_->world().nextPoseStamp();
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace velorun
