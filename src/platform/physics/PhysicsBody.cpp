/*
 * Ties one btRigidBody to the collider or Rigidbody it stands for and carries poses both ways
 * between Bullet and the object. The factories gather the shapes, read the object's pose and then
 * call create, which needs that pose to place the body. Later readObjectPose and moveToObjectPose
 * bring the object's moves into Bullet, and writeBack returns the simulated pose. position_,
 * rotation_ and poseReadAt_ hold the pose last exchanged, so that a simulated move is not mistaken
 * for one made by code.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace velorun {

namespace {
// Bullet multiplies the two sides' friction: 0.64 holds a body on a 30-degree slope.
constexpr float kFriction = 0.8f;
constexpr float kRestitution = 0.0f;
constexpr float kMinMass = 0.001f;
// A squared distance: moves of up to a millionth of a unit count as standing still.
constexpr float kSamePositionSquared = 1e-12f;
// Compared with the dot product of two unit quaternions, the cosine of half the angle between
// them; the limit is a turn of about 0.001 radians.
constexpr float kSameRotation = 1.0f - 1e-7f;
// A kinematic body that moves farther than this in one step jumped there: no velocity.
constexpr float kTeleportDistance = 2.0f;
// Continuous collision for fast bodies: a swept sphere of half the thinnest extent.
constexpr float kSweptFraction = 0.5f;
constexpr int kStaticMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter;

// Bullet's damping is the share of velocity lost in a second, applied as (1 - damping) to the
// power of the step time. This value therefore gives a decay of exp(-drag * time) whatever the
// step: a drag of 1 becomes about 0.63. Zero or negative drag damps nothing.
float dampingFor(float drag) {
    return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f;
}
}  // namespace

PhysicsBody::PhysicsBody(GameObject& object, Rigidbody* rigidbody, Motion motion, bool trigger)
    : object_(&object), rigidbody_(rigidbody), motion_(motion), trigger_(trigger) {}

PhysicsBody::~PhysicsBody() = default;

std::unique_ptr<PhysicsBody> PhysicsBody::forCollider(Collider& collider, Motion motion) {
    const glm::vec3 scale = collider.transform().lossyScale();
    std::shared_ptr<btCollisionShape> shape = collider.createShape(scale);
    if (!shape) return nullptr;
    std::unique_ptr<PhysicsBody> body(
        new PhysicsBody(collider.gameObject(), nullptr, motion, collider.isTrigger()));
    body->scale_ = scale;
    body->colliders_.push_back(&collider);
    body->shapes_.push_back(shape);
    body->readObjectPose();
    // The centre is given unscaled: (0, 1, 0) on an object scaled by 2 puts the body 2 units up.
    // Mass 0 means nothing simulates it.
    body->create(shape.get(), 0.0f, collider.center() * scale);
    return body;
}

std::unique_ptr<PhysicsBody> PhysicsBody::forRigidbody(Rigidbody& rigidbody,
                                                       const std::vector<Collider*>& solids) {
    const Motion motion = rigidbody.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    std::unique_ptr<PhysicsBody> body(
        new PhysicsBody(rigidbody.gameObject(), &rigidbody, motion, false));
    const glm::vec3 scale = rigidbody.transform().lossyScale();
    body->scale_ = scale;
    // shapes_, colliders_ and members_ grow together, so one index means the same collider in all
    // three and in the compound's children. A collider without a shape is left out of each.
    for (Collider* c : solids) {
        std::shared_ptr<btCollisionShape> shape = c->createShape(scale);
        if (!shape) continue;
        body->shapes_.push_back(std::move(shape));
        body->colliders_.push_back(c);
        body->members_.push_back({c->handle(), c->shapeVersion()});
    }
    btCollisionShape* shape = nullptr;
    glm::vec3 offset(0.0f);
    if (body->colliders_.size() == 1) {
        // The common case (a rider's capsule, a bike's box): the shape itself, centred on
        // its collider, without a compound's bookkeeping.
        shape = body->shapes_.front().get();
        offset = body->colliders_.front()->center() * scale;
    } else if (!body->colliders_.empty()) {
        // Several: one compound around the object's origin, which is the centre of mass.
        body->compound_ =
            std::make_unique<btCompoundShape>(true, static_cast<int>(body->colliders_.size()));
        for (std::size_t i = 0; i < body->colliders_.size(); ++i) {
            const glm::vec3 centre = body->colliders_[i]->center() * scale;
            body->compound_->addChildShape(
                btTransform(btQuaternion::getIdentity(), toBullet(centre)), body->shapes_[i].get());
        }
        shape = body->compound_.get();
    } else {
        // Still falls and takes forces, but touches nothing.
        body->empty_ = std::make_unique<btEmptyShape>();
        shape = body->empty_.get();
    }
    body->readObjectPose();
    // Bullet takes mass 0 for a body that cannot move, so a Dynamic one gets at least kMinMass.
    const float mass = motion == Motion::Dynamic ? std::max(rigidbody.mass(), kMinMass) : 0.0f;
    body->create(shape, mass, offset);
    body->applyRigidbodySettings(rigidbody);
    return body;
}

void PhysicsBody::create(btCollisionShape* shape, float mass, const glm::vec3& offset) {
    offset_ = offset;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        // btEmptyShape cannot work out an inertia. A zero one would keep the body from turning, so
        // each axis gets the mass instead.
        if (!empty_) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(mass, mass, mass);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = toBullet(position_, rotation_) *
                                 btTransform(btQuaternion::getIdentity(), toBullet(offset_));
    info.m_friction = kFriction;
    info.m_restitution = kRestitution;
    body_ = std::make_unique<btRigidBody>(info);
    // The way back from a Bullet object, used by of(). It relies on this object keeping its
    // address, which the deleted copy operations help to ensure.
    body_->setUserPointer(this);
    setTrigger(trigger_);
    applyMotionFlags();
}

// With CF_NO_CONTACT_RESPONSE Bullet still finds the contacts but pushes neither body.
void PhysicsBody::setTrigger(bool trigger) {
    trigger_ = trigger;
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body_->setCollisionFlags(flags);
}

void PhysicsBody::placeAtObjectPose() {
    readObjectPose();
    const btTransform target = toBullet(position_, rotation_) *
                               btTransform(btQuaternion::getIdentity(), toBullet(offset_));
    body_->setWorldTransform(target);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // transform; left at the old place, the move would show up as speed.
    body_->setInterpolationWorldTransform(target);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsBody::applyMotionFlags() {
    // Bullet marks a body of mass 0 as static by itself, so both bits are cleared before the one
    // for motion_ is set; otherwise a kinematic body would carry both.
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (motion_ == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (motion_ == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // Few bodies move; keeping them awake spares wake-up bookkeeping when code moves things.
    if (motion_ != Motion::Static) body_->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsBody::applyRigidbodySettings(const Rigidbody& rb) {
    if (motion_ != Motion::Dynamic) return;
    body_->setLinearVelocity(toBullet(rb.velocity_));
    body_->setAngularVelocity(toBullet(rb.angularVelocity_));
    body_->setDamping(dampingFor(rb.drag_), dampingFor(rb.angularDrag_));
    body_->setAngularFactor(btVector3(rb.frozen_.x ? 0.0f : 1.0f, rb.frozen_.y ? 0.0f : 1.0f,
                                      rb.frozen_.z ? 0.0f : 1.0f));
    if (!rb.useGravity_) {
        // Without this flag Bullet would give the body the world's gravity again when it is added
        // to the world.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    body_->applyCentralForce(toBullet(rb.pendingForce_));
    if (!colliders_.empty()) {
        btVector3 lo, hi;
        body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        // Half of the thinnest half extent: a box of 2 x 1 x 0.6 gives 0.5 * 0.6 * 0.5 = 0.15. The
        // same value is the threshold, so only a step that moves the body farther than that is
        // swept.
        const float swept = 0.5f * extent[extent.minAxis()] * kSweptFraction;
        body_->setCcdMotionThreshold(swept);
        body_->setCcdSweptSphereRadius(swept);
    }
}

bool PhysicsBody::builtFrom(const std::vector<Collider*>& solids) const {
    if (!rigidbody_ || solids.size() != colliders_.size()) return false;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Collider& c = *solids[i];
        // Order counts as well as identity, because colliderAt finds a collider by its position in
        // the compound. The scale is not compared here; takeBack does that.
        if (&c != colliders_[i] || c.handle() != members_[i].handle ||
            c.shapeVersion() != members_[i].shapeVersion) {
            return false;
        }
    }
    return true;
}

void PhysicsBody::resumeAsBuilt(const Rigidbody& rigidbody) {
    placeAtObjectPose();
    // The body still holds the forces it had when it was taken out, and releaseBody has copied
    // them to the Rigidbody. Without clearing, applyRigidbodySettings would add them a second
    // time.
    body_->clearForces();
    applyRigidbodySettings(rigidbody);
}

// Only a compound's index names a collider. For a single shape it may be -1 or a mesh's triangle
// number, and either gives the one collider there is. Null means a body without colliders.
Collider* PhysicsBody::colliderAt(int childIndex) const {
    if (colliders_.empty()) return nullptr;
    if (compound_ && childIndex >= 0 && childIndex < static_cast<int>(colliders_.size())) {
        return colliders_[static_cast<std::size_t>(childIndex)];
    }
    return colliders_.front();
}

PhysicsBody* PhysicsBody::of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

int PhysicsBody::filterGroup() const {
    // Group 0 here and mask 0 below match nothing, so a body without colliders forms no pairs and
    // no query finds it.
    if (colliders_.empty()) return 0;
    switch (motion_) {
        case Motion::Static:
            return btBroadphaseProxy::StaticFilter;
        case Motion::Kinematic:
            return btBroadphaseProxy::KinematicFilter;
        case Motion::Dynamic:
            break;
    }
    return btBroadphaseProxy::DefaultFilter;
}

int PhysicsBody::filterMask() const {
    if (colliders_.empty()) return 0;
    // The static mask leaves out the static group, so two statics never form a pair.
    return motion_ == Motion::Static ? kStaticMask : btBroadphaseProxy::AllFilter;
}

bool PhysicsBody::canInteract(const PhysicsBody& a, const PhysicsBody& b) {
    // An object's own parts never meet.
    const Transform& ta = a.object_->transform();
    const Transform& tb = b.object_->transform();
    if (ta.isChildOf(tb) || tb.isChildOf(ta)) return false;
    // Solid contacts need something that is simulated to push.
    if (!a.trigger_ && !b.trigger_) {
        return a.motion_ == Motion::Dynamic || b.motion_ == Motion::Dynamic;
    }
    // With a trigger in the pair neither side has to be Dynamic: a kinematic body entering a
    // static trigger still forms a pair.
    return true;
}

bool PhysicsBody::objectMayHaveMoved() const {
    return object_->transform().changedSince(poseReadAt_);
}

bool PhysicsBody::readObjectPose() {
    poseReadAt_ = object_->world().poseStamp();
    const Transform& t = object_->transform();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    const glm::vec3 d = p - position_;
    // A quaternion and its negative are the same rotation, hence the absolute value.
    const bool moved =
        glm::dot(d, d) > kSamePositionSquared || std::abs(glm::dot(r, rotation_)) < kSameRotation;
    position_ = p;
    rotation_ = r;
    return moved;
}

void PhysicsBody::moveToObjectPose() {
    const btTransform target = toBullet(position_, rotation_) *
                               btTransform(btQuaternion::getIdentity(), toBullet(offset_));
    // Measured from where the body was last put. A kinematic body moved by 1.5 keeps its old
    // interpolation pose and gets a velocity from the move; one moved by 3 has both poses set
    // alike and gets none. A Dynamic body changes place and keeps the velocity it had.
    const btVector3 jump = target.getOrigin() - body_->getWorldTransform().getOrigin();
    body_->setWorldTransform(target);
    // A kinematic body keeps its last stepped pose, from which Bullet derives its velocity.
    const bool moves =
        motion_ == Motion::Kinematic && jump.length2() <= kTeleportDistance * kTeleportDistance;
    if (!moves) body_->setInterpolationWorldTransform(target);
}

void PhysicsBody::becomeKinematic() {
    if (motion_ != Motion::Static) return;
    motion_ = Motion::Kinematic;
    applyMotionFlags();
}

// Bodies of a Rigidbody are left as they were built. Going back to Static needs a forced
// activation state, because Bullet's ordinary setter does not leave DISABLE_DEACTIVATION.
void PhysicsBody::restoreMotion(Motion motion) {
    if (motion == motion_ || rigidbody_) return;
    motion_ = motion;
    // As a new body starts; a moving one is kept awake by applyMotionFlags.
    if (motion_ == Motion::Static) body_->forceActivationState(ACTIVE_TAG);
    applyMotionFlags();
}

void PhysicsBody::writeBack() {
    if (motion_ != Motion::Dynamic) return;
    const btTransform& t = body_->getWorldTransform();
    // Undoes offset_ in the body's own frame to get the object's origin: with an offset of (0, 1,
    // 0), an unrotated body at (5, 1, 0) puts the object at (5, 0, 0).
    const btVector3 origin = t * toBullet(-offset_);
    Transform& transform = object_->transform();
    transform.setPosition(toGlm(origin));
    // With every axis frozen the rotation is the code's alone; skip float drift.
    if (!rigidbody_ || !glm::all(rigidbody_->frozenRotation())) {
        transform.setRotation(toGlm(t.getRotation()));
    }
    // Read back from the transform instead of taken from Bullet, since the rotation may not have
    // been written and a getter may round. The stamp comes after the writes, so they do not count
    // as a move by code.
    position_ = transform.position();
    rotation_ = transform.rotation();
    poseReadAt_ = object_->world().poseStamp();
}

glm::vec3 PhysicsBody::toGlmVelocity() const {
    return toGlm(body_->getLinearVelocity());
}

}  // namespace velorun
