/*
 * Keeps a body's settings and motion, and mirrors the motion into a Bullet body while one exists.
 * Changing a setting goes through settingsChanged, which asks the physics world for a rebuild,
 * while velocity and force changes act on the existing body directly. Once body_ is set, the
 * velocity getters read Bullet instead of the stored fields. Enabling registers with the world's
 * physics; disabling, destroying and the destructor all leave it through detach.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace velorun {

namespace {
bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::Rigidbody() = default;

// Velocities are read through the getters, so a copy of a moving body starts with its current
// Bullet motion and not the older stored value. Pending force is not copied.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      frozen_(other.frozen_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    detach();
}

void Rigidbody::setMass(float mass) {
    // The negated comparison also rejects NaN. Zero must stay out because addForce divides
    // impulses by mass_.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::error("rigid body mass must be positive and finite, got {}; keeping {}", mass, mass_);
        return;
    }
    if (mass == mass_) return;
    mass_ = mass;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    settingsChanged();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    settingsChanged();
}

void Rigidbody::setDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::error("rigid body drag must be zero or more, got {}; keeping {}", drag, drag_);
        return;
    }
    if (drag == drag_) return;
    drag_ = drag;
    settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::error("rigid body angular drag must be zero or more, got {}; keeping {}", drag,
                   angularDrag_);
        return;
    }
    if (drag == angularDrag_) return;
    angularDrag_ = drag;
    settingsChanged();
}

void Rigidbody::freezeRotation(bool x, bool y, bool z) {
    const glm::bvec3 frozen{x, y, z};
    if (frozen == frozen_) return;
    frozen_ = frozen;
    // Passing the current spin back through the setter stops the newly frozen axes, so frozen_ has
    // to be assigned first. With x frozen, a spin of (1, 2, 3) becomes (0, 2, 3).
    setAngularVelocity(angularVelocity());
    settingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    if (body_) return toGlm(body_->bullet().getLinearVelocity());
    return kinematic_ ? glm::vec3(0.0f) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    if (!isFinite(velocity)) return;
    velocity_ = velocity;
    if (body_ && !kinematic_) body_->bullet().setLinearVelocity(toBullet(velocity));
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (body_) return toGlm(body_->bullet().getAngularVelocity());
    return kinematic_ ? glm::vec3(0.0f) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
    if (!isFinite(velocity)) return;
    // Frozen axes stay frozen whoever asks.
    angularVelocity_ = glm::vec3(frozen_.x ? 0.0f : velocity.x, frozen_.y ? 0.0f : velocity.y,
                                 frozen_.z ? 0.0f : velocity.z);
    if (body_ && !kinematic_) body_->bullet().setAngularVelocity(toBullet(angularVelocity_));
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_ || !isFinite(force)) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // Bullet divides force by mass, so an acceleration is multiplied by it first: 3 on a
            // mass of 2 becomes a force of 6.
            const glm::vec3 f = mode == ForceMode::Acceleration ? force * mass_ : force;
            if (body_) {
                body_->bullet().applyCentralForce(toBullet(f));
            } else {
                pendingForce_ += f;
            }
            return;
        }
        case ForceMode::Impulse:
            // Changes the velocity at once, with or without a body: an impulse of 10 on a mass of
            // 2 adds 5.
            setVelocity(velocity() + force / mass_);
            return;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            return;
    }
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(world()).addRigidbody(*this);
}

void Rigidbody::onDisable() {
    detach();
}

void Rigidbody::onDestroy() {
    detach();
}

void Rigidbody::settingsChanged() {
    if (physics_) physics_->rebuild(gameObject());
    kept_.reset();  // made with the old settings
}

// Does nothing while physics_ is null, so a component that was never enabled can still be
// destroyed.
void Rigidbody::detach() {
    if (physics_) physics_->removeRigidbody(*this);
}

}  // namespace velorun
