/*
 * Ties a collider to its physics world: enabling adds it, while disabling, destroying or the
 * destructor removes it through detach, which does nothing when no world holds it. Trigger changes
 * are passed on to the existing body, whereas shape changes ask the world for a rebuild.
 */
#include "platform/physics/Collider.h"

#include "platform/GameObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace velorun {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), center_(other.center_), trigger_(other.trigger_) {}

Collider::~Collider() {
    detach();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    if (parked_) parked_->setTrigger(trigger);
    if (physics_) physics_->triggerChanged(*this);
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    ++shapeVersion_;
    // The parked body was made with the old shape, so it cannot be reused.
    parked_.reset();
    if (physics_) physics_->rebuild(gameObject());
}

void Collider::onEnable() {
    PhysicsWorld::of(world()).addCollider(*this);
}

void Collider::onDisable() {
    detach();
}

void Collider::onDestroy() {
    detach();
}

void Collider::detach() {
    if (physics_) physics_->removeCollider(*this);
}

}  // namespace velorun
