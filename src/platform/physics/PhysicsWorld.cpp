/*
 * Runs a Bullet world for the colliders and rigidbodies registered with it. Bodies are built late:
 * a change of components sets structureDirty_ where something must be built, and the next step,
 * raycast or sphere overlap first calls syncStructure to build what is missing, then
 * syncTransforms to follow objects that code has moved. step then simulates, writes the poses back
 * and dispatches the contacts. bodies_ owns the bodies that are in the Bullet world; one taken out
 * can wait in its component, as kept_ for a Rigidbody or parked_ for a lone collider, and return
 * without being built anew.
 */
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/BulletAllocator.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionConfiguration.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MeshTriangles.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriangleDistance.h"

namespace velorun {

namespace {

constexpr std::size_t kInitialBodies = 512;
constexpr float kMinDirectionLength = 1e-6f;
// Rays are clipped to the world's bounds; this keeps them a little past the far edge.
constexpr float kRayBoundsSlack = 1.0f;

// Drops pairs Bullet would test for nothing: an object's own parts, solids that
// nothing simulated can push.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // A filter callback replaces Bullet's own comparison of groups and masks, so that has to
        // be repeated here.
        const bool groups = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                            (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        if (!groups) return false;
        const PhysicsBody* bodyA =
            PhysicsBody::of(static_cast<btCollisionObject*>(a->m_clientObject));
        const PhysicsBody* bodyB =
            PhysicsBody::of(static_cast<btCollisionObject*>(b->m_clientObject));
        // Objects that have no PhysicsBody behind them are filtered by group and mask alone.
        return !bodyA || !bodyB || PhysicsBody::canInteract(*bodyA, *bodyB);
    }
};

// SphereCandidates casts the shape to btConcaveShape on the strength of this test.
bool isTriangleMesh(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// One pass of a ray: either everything but the triangle meshes, or only those.
struct ClosestColliderRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestColliderRay(const btVector3& from, const btVector3& to, bool triggers, bool meshes)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers), meshes(meshes) {
        // Every group and mask bit is set, so a body is passed over only if its own group or mask
        // is 0, as with a Rigidbody that has no colliders.
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return (hitTriggers || object->hasContactResponse()) && isTriangleMesh(*object) == meshes;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        // For a compound Bullet passes the child's index in m_triangleIndex; a single convex shape
        // has no shape info and gives -1. Each reported hit is nearer than the one before, so the
        // value left at the end belongs to the closest hit.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
    bool hitTriggers;
    bool meshes;
    int childIndex = -1;
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const btCollisionObject& probe, std::vector<Collider*>& found, bool triggers)
        : probe(&probe), out(&found), hitTriggers(triggers) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || object->hasContactResponse();
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        // Bullet also reports points where the shapes are merely close; a positive distance means
        // a gap between them.
        if (point.getDistance() > 0.0f) return 0;
        // The probe can come as either side, and the child index has to be taken from the side
        // that is not the probe.
        const bool firstIsProbe = wrap0->getCollisionObject() == probe;
        const PhysicsBody* body = PhysicsBody::of(firstIsProbe ? wrap1->getCollisionObject()
                                                               : wrap0->getCollisionObject());
        add(body ? body->colliderAt(firstIsProbe ? index1 : index0) : nullptr);
        return 0;
    }
    void add(Collider* c) const {
        // One collider can give several contact points, so it is added only if it is not in the
        // list yet.
        if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    }
    const btCollisionObject* probe;
    std::vector<Collider*>* out;
    bool hitTriggers;
};

// Whether a sphere touches any triangle of a mesh, stopping at the first: Bullet's contact
// test would work out a contact point on every triangle under the sphere (a road is many).
class SphereTouchesMesh : public MeshTriangles::Finder {
  public:
    SphereTouchesMesh(const btVector3& centre, btScalar radius)
        : centre_(centre), radiusSquared_(radius * radius) {}

    // Corners arrive in the mesh's frame, so centre_ must be in it too. Squared distances spare a
    // square root, and a sphere that just touches counts.
    bool found(btVector3* t, int, int) override {
        return TriangleDistance::closestPoint(centre_, t[0], t[1], t[2]).distance2(centre_) <=
               radiusSquared_;
    }

  private:
    btVector3 centre_;
    btScalar radiusSquared_;
};

// The broadphase's candidates for a sphere: triangle meshes answered by SphereTouchesMesh,
// every other shape by Bullet's own contact test of the pair.
struct SphereCandidates : btBroadphaseAabbCallback {
    SphereCandidates(btCollisionWorld& world, btCollisionObject& probe, const btVector3& centre,
                     btScalar radius, bool meshes, SphereOverlap& overlap)
        : world(&world),
          probe(&probe),
          centre(centre),
          radius(radius),
          meshes(meshes),
          overlap(&overlap) {}

    // Each branch returns true: a candidate that is skipped or already found says nothing about
    // the others.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!overlap->needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (!isTriangleMesh(*object)) {
            world->contactPairTest(probe, object, *overlap);
            return true;
        }
        if (!meshes) return true;
        const auto* mesh = static_cast<const btConcaveShape*>(shape);
        // A body's transform only turns and shifts, because the scale is already in the shape. The
        // radius therefore holds unchanged in the mesh's frame, and only the centre has to be
        // converted.
        const btVector3 local = object->getWorldTransform().invXform(centre);
        const btVector3 reach(radius, radius, radius);
        SphereTouchesMesh touch(local, radius);
        if (MeshTriangles::find(*mesh, local - reach, local + reach, touch)) {
            const PhysicsBody* body = PhysicsBody::of(object);
            // The body behind a triangle mesh shape is not a compound, so -1 gives its one
            // collider.
            overlap->add(body ? body->colliderAt(-1) : nullptr);
        }
        return true;
    }

    btCollisionWorld* world;
    btCollisionObject* probe;
    btVector3 centre;
    btScalar radius;
    bool meshes;
    SphereOverlap* overlap;
};

bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The first call for a world creates its physics and registers the components that are already
// active there; later calls return the same object.
PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* existing = dynamic_cast<PhysicsWorld*>(world.physics())) return *existing;
    auto created = std::make_unique<PhysicsWorld>(world);
    PhysicsWorld& physics = *created;
    world.setPhysics(std::move(created));
    physics.adoptOrphans();
    return physics;
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world),
      configuration_(std::make_unique<CollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<PairFilter>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())) {
    // kGravity is a magnitude; down is negative y.
    dynamics_->setGravity(btVector3(0.0f, -kGravity, 0.0f));
    // Bodies that move are awake; resting statics are refreshed by hand when code moves them.
    dynamics_->setForceUpdateAllAabbs(false);
    // Bullet asks the filter when a pair forms, not on each step. A body whose motion or trigger
    // flag changes must therefore leave the world and be added again, as triggerChanged and
    // syncTransforms do.
    dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    bodies_.reserve(kInitialBodies);
    colliders_.reserve(kInitialBodies);
    rigidbodies_.reserve(kInitialBodies);
    scratch_.reserve(kInitialBodies);
    meshScratch_.reserve(kInitialBodies);
}

PhysicsWorld::~PhysicsWorld() {
    // Releasing comes first: it takes each body out of Bullet, hands a Rigidbody its last velocity
    // and clears the body_ pointers that would dangle after the clear below.
    for (auto& body : bodies_) releaseBody(*body);
    bodies_.clear();
    // With physics_ null the components count as orphans, which adoptOrphans of another world can
    // register.
    for (Collider* c : colliders_) c->physics_ = nullptr;
    for (Rigidbody* rb : rigidbodies_) rb->physics_ = nullptr;
}

void PhysicsWorld::adoptOrphans() {
    // Components kept across a scene load lost their world with the old scene.
    for (GameObject* object : world_->objects()) {
        if (!object || object->destroyed()) continue;
        for (Component* component : object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            // The order of components on an object does not matter: whichever is added later
            // rebuilds the object, and nothing is built before the next sync.
            if (auto* rb = dynamic_cast<Rigidbody*>(component); rb && !rb->physics_) {
                addRigidbody(*rb);
            } else if (auto* c = dynamic_cast<Collider*>(component); c && !c->physics_) {
                addCollider(*c);
            }
        }
    }
}

void PhysicsWorld::step(float fixedDeltaTime) {
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // times.
    if (!(fixedDeltaTime > 0.0f) || !std::isfinite(fixedDeltaTime)) return;
    syncStructure();
    syncTransforms();
    // What contacts of this step report as the bodies' speeds (queries leave it be).
    for (auto& body : bodies_) body->captureVelocity();
    // One step of exactly the fixed time; the frame loop already cuts time into steps.
    dynamics_->stepSimulation(fixedDeltaTime, 0);
    for (auto& body : bodies_) body->writeBack();
    // Contacts are collected in full before the first is dispatched, and after writeBack, so
    // whatever dispatch calls finds the objects at this step's poses.
    contacts_.collect(*dispatcher_);
    contacts_.dispatch(*world_);
    // The scene's bodies, meshes and first contacts took their blocks in this first step;
    // Bullet's free lists are filled again for what the race will ask later.
    if (!reserved_) {
        BulletAllocator::reserve();
        reserved_ = true;
    }
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, bool hitTriggers) {
    const float directionLength = glm::length(direction);
    // The negated comparisons refuse NaN as well. An infinite maxDistance is allowed, since the
    // ray is cut to the world's bounds below.
    if (!isFinite(origin) || !isFinite(direction) || !(directionLength > kMinDirectionLength) ||
        !(maxDistance > 0.0f)) {
        return false;
    }
    syncStructure();
    syncTransforms();
    // An unlimited ray ends just past the farthest body; a shorter ray keeps hits precise.
    const float length = std::min(maxDistance, rayLengthWithinWorld(origin));
    if (!(length > 0.0f)) return false;
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction / directionLength * length);
    // Bullet walks a mesh's tree along the whole ray whatever it has already hit, and an
    // unlimited ray crosses the level's road: the other bodies go first, and the meshes are
    // only searched up to the nearest of them.
    ClosestColliderRay solids(from, to, hitTriggers, false);
    dynamics_->rayTest(from, to, solids);
    // Hit fractions of the second pass refer to this shorter ray. With a length of 100 and a solid
    // hit at 0.25, the meshes are searched over 25 units, and a mesh hit at 0.4 of that lies 10
    // units away.
    const float meshLength = solids.hasHit() ? solids.m_closestHitFraction * length : length;
    const btVector3 meshTo = solids.hasHit() ? from.lerp(to, solids.m_closestHitFraction) : to;
    ClosestColliderRay meshes(from, meshTo, hitTriggers, true);
    // A solid hit right at the origin leaves no ray to search, and nothing could be nearer.
    if (meshLength > 0.0f) dynamics_->rayTest(from, meshTo, meshes);
    // The mesh ray ends at the nearest solid hit, so a hit on it wins without comparing distances.
    const bool onMesh = meshes.hasHit();
    const ClosestColliderRay& ray = onMesh ? meshes : solids;
    if (!ray.hasHit()) return false;
    const PhysicsBody* body = PhysicsBody::of(ray.m_collisionObject);
    Collider* collider = body ? body->colliderAt(ray.childIndex) : nullptr;
    if (!collider) return false;
    hit.point = toGlm(ray.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * (onMesh ? meshLength : length);
    hit.collider = collider;
    hit.gameObject = &collider->gameObject();
    return true;
}

// Takes on each axis the distance to the farther bound, which together reach the farthest corner.
// From (0, 2, 0) in bounds of (-10, 0, -10) to (10, 5, 10) that is (10, 3, 10), about 14.5 long,
// plus the slack. Without bodies the length is 0 and raycast reports no hit.
float PhysicsWorld::rayLengthWithinWorld(const glm::vec3& origin) const {
    if (bodies_.empty()) return 0.0f;
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    const glm::vec3 far = glm::max(glm::abs(origin - toGlm(lo)), glm::abs(origin - toGlm(hi)));
    return glm::length(far) + kRayBoundsSlack;
}

void PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 bool hitTriggers, bool hitMeshes) {
    // Cleared before the checks, so bad input gives an empty list and not the previous result.
    out.clear();
    if (!isFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return;
    syncStructure();
    syncTransforms();
    btSphereShape sphere(radius);
    // The probe is never added to the world; it only lends its shape and place to the pair tests.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    SphereOverlap overlap(probe, out, hitTriggers);
    const btVector3 c = toBullet(center);
    const btVector3 reach(radius, radius, radius);
    SphereCandidates candidates(*dynamics_, probe, c, radius, hitMeshes, overlap);
    // The broadphase compares boxes only, so it also offers bodies the sphere misses;
    // SphereCandidates makes the exact test on each.
    broadphase_->aabbTest(c - reach, c + reach, candidates);
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(dynamics_->getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!isFinite(gravity)) {
        Log::error("gravity must be finite; keeping the current value");
        return;
    }
    // Bodies that are out of the world at this moment take the new value when they are added
    // again, unless they have world gravity disabled.
    dynamics_->setGravity(toBullet(gravity));
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.physics_ == this) return;
    collider.physics_ = this;
    collider.body_ = nullptr;
    colliders_.push_back(&collider);
    // A parked body is of use only if the collider still gets a body of its own. If it now joins a
    // Rigidbody's body, the parked one is dropped and the object rebuilt.
    if (collider.parked_ && !movesWithBody(collider)) {
        // Its kept body goes back in at the next build; nothing else on the object changes.
        structureDirty_ = true;
        return;
    }
    collider.parked_.reset();
    rebuild(collider.gameObject());
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.physics_ != this) return;
    // A lone body is set aside whole. A collider that shares a Rigidbody's body has that body
    // taken out instead, to be built without it at the next sync.
    if (ownsBodyAlone(collider)) {
        park(collider);
    } else {
        rebuild(collider.gameObject());
    }
    std::erase(colliders_, &collider);
    contacts_.forget(collider);
    // Cleared last, because rebuild passes over components whose physics_ is not this world.
    collider.physics_ = nullptr;
}

void PhysicsWorld::addRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.physics_ == this) return;
    GameObject& object = rigidbody.gameObject();
    // Checked before physics_ is set, so a refused Rigidbody stays unregistered and
    // removeRigidbody ignores it later.
    if (simulatedRigidbodyOf(object)) {
        Log::error("object '{}' has more than one Rigidbody; the extra one is ignored",
                   object.name());
        return;
    }
    rigidbody.physics_ = this;
    rigidbody.body_ = nullptr;
    rigidbodies_.push_back(&rigidbody);
    // Solid colliders that had bodies of their own lose them here, and join this Rigidbody's body
    // at the next sync.
    rebuild(object);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.physics_ != this) return;
    // Runs while physics_ is still set, so the body is found and taken out. At the next sync the
    // solid colliders no longer find a Rigidbody and get bodies of their own.
    rebuild(rigidbody.gameObject());
    std::erase(rigidbodies_, &rigidbody);
    rigidbody.physics_ = nullptr;
}

// Takes out all bodies of the object's registered components and leaves the building to
// syncStructure. A Rigidbody's body is kept, since it may fit again; a collider's own body is
// destroyed.
void PhysicsWorld::rebuild(GameObject& object) {
    for (Component* component : object.components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(component); rb && rb->physics_ == this) {
            keepBody(*rb);
        } else if (auto* c = dynamic_cast<Collider*>(component); c && c->physics_ == this) {
            // The collider may come before its Rigidbody in the list. keepBody clears body_ on the
            // Rigidbody and on all the body's colliders, so those met later find null and do
            // nothing.
            if (c->body_ && c->body_->rigidbody()) {
                keepBody(*c->body_->rigidbody());
            } else {
                destroyBody(c->body_);
            }
        }
    }
    structureDirty_ = true;
}

void PhysicsWorld::keepBody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    if (!body) return;
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == body; });
    if (it == bodies_.end()) return;
    // Must come while the body is still owned by bodies_ and in the Bullet world: it saves the
    // velocity and forces that resumeAsBuilt later puts back.
    releaseBody(*body);
    rigidbody.kept_ = std::move(*it);
    bodies_.erase(it);
    structureDirty_ = true;
}

// Expects scratch_ to hold the object's solid colliders, as buildBody has just gathered them. The
// kept body is used only if it was made from exactly these and for the present scale, since its
// shapes have the scale built in. Otherwise it is destroyed on return and the caller builds a new
// one.
bool PhysicsWorld::takeBack(Rigidbody& rigidbody) {
    std::unique_ptr<PhysicsBody> body = std::move(rigidbody.kept_);
    if (!body || !body->builtFrom(scratch_) ||
        body->scale() != rigidbody.transform().lossyScale()) {
        return false;
    }
    body->resumeAsBuilt(rigidbody);
    rigidbody.body_ = body.get();
    // resumeAsBuilt has already applied the force; left in place, it could be applied again by a
    // later build.
    rigidbody.pendingForce_ = glm::vec3(0.0f);
    for (Collider* c : body->colliders()) c->body_ = body.get();
    insert(std::move(body));
    return true;
}

void PhysicsWorld::triggerChanged(Collider& collider) {
    // A body of its own stays one with either flag; joining or leaving a Rigidbody's
    // body (solid or not) needs the object rebuilt.
    if (!ownsBodyAlone(collider) || movesWithBody(collider)) {
        rebuild(collider.gameObject());
        return;
    }
    PhysicsBody& body = *collider.body_;
    // Out and in again, so that existing pairs are dropped and the filter judges them anew with
    // the changed flag.
    dynamics_->removeRigidBody(&body.bullet());
    body.setTrigger(collider.isTrigger());
    dynamics_->addRigidBody(&body.bullet(), body.filterGroup(), body.filterMask());
}

bool PhysicsWorld::ownsBodyAlone(const Collider& collider) const {
    const PhysicsBody* body = collider.body_;
    return body && !body->rigidbody() && body->colliders().size() == 1 &&
           body->colliders().front() == &collider;
}

// Builds bodies ahead of time for components that are not registered yet, and leaves them in
// parked_ and kept_. When the components are added, unpark and takeBack use them if scale and
// colliders still match, so the costly shapes need not be made then.
void PhysicsWorld::prepare(GameObject& root) {
    std::vector<Collider*> colliders;
    root.getComponentsInChildren(colliders, true);
    for (Collider* c : colliders) {
        if (c->physics_ || c->parked_) continue;
        // Looks for a Rigidbody on the object itself, because simulatedRigidbodyOf would find only
        // a registered one. Such a collider becomes part of the body built in the second loop.
        if (c->gameObject().getComponent<Rigidbody>() && joinsRigidbodyBody(*c)) continue;
        // Static for now: unpark sets the motion that fits when the body goes in.
        c->parked_ = PhysicsBody::forCollider(*c, PhysicsBody::Motion::Static);
    }
    std::vector<Rigidbody*> rigidbodies;
    root.getComponentsInChildren(rigidbodies, true);
    for (Rigidbody* rb : rigidbodies) {
        if (rb->physics_ || rb->kept_) continue;
        // The solid colliders in component order, as buildBody gathers them.
        std::vector<Collider*> solids;
        for (Component* component : rb->gameObject().components()) {
            auto* c = dynamic_cast<Collider*>(component);
            if (c && c->enabled() && joinsRigidbodyBody(*c)) solids.push_back(c);
        }
        rb->kept_ = PhysicsBody::forRigidbody(*rb, solids);
    }
}

void PhysicsWorld::park(Collider& collider) {
    // Copied first, because releaseBody clears collider.body_. The caller must have checked
    // ownsBodyAlone, so it is not null here.
    PhysicsBody* body = collider.body_;
    releaseBody(*body);
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == body; });
    if (it == bodies_.end()) return;
    collider.parked_ = std::move(*it);
    bodies_.erase(it);
}

bool PhysicsWorld::unpark(Collider& collider, bool kinematic) {
    std::unique_ptr<PhysicsBody> body = std::move(collider.parked_);
    // The trigger flag or the scale may have changed while the body was out. Then it is dropped
    // here and buildBody makes a new one.
    if (!body || body->isTrigger() != collider.isTrigger() ||
        body->scale() != collider.transform().lossyScale()) {
        return false;
    }
    // Motion and pose are both set before insert, as they may change only while the body is out of
    // the world.
    body->restoreMotion(kinematic ? PhysicsBody::Motion::Kinematic : PhysicsBody::Motion::Static);
    body->placeAtObjectPose();
    collider.body_ = body.get();
    insert(std::move(body));
    return true;
}

void PhysicsWorld::syncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    for (Rigidbody* rb : rigidbodies_) {
        if (!rb->body_) buildBody(*rb);
    }
    prepareMeshShapes();
    for (Collider* c : colliders_) {
        // A collider that yields no shape stays without a body and is tried again at the next sync
        // after a change.
        if (!c->body_ && !movesWithBody(*c)) buildBody(*c);
    }
}

void PhysicsWorld::prepareMeshShapes() {
    meshScratch_.clear();
    for (Collider* c : colliders_) {
        // Parked colliders already have a shape, and those in a Rigidbody's body are built with
        // it. The rest are about to call createShape, which can then take the tree built here.
        if (c->body_ || c->parked_ || movesWithBody(*c)) continue;
        if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            meshScratch_.emplace_back(mesh, c->transform().lossyScale());
        }
    }
    // A scene's first step meets all of its road and terrain at once.
    if (meshScratch_.size() > 1) MeshCollider::prepareShapes(meshScratch_);
}

void PhysicsWorld::syncTransforms() {
    for (auto& body : bodies_) {
        // Most bodies stand still between two queries: their transforms say so without a read.
        if (!body->objectMayHaveMoved() || !body->readObjectPose()) continue;
        // The first move by code turns a static body kinematic. Its group and mask change with
        // that, so it has to be added again for its pairs to be filtered by the new ones.
        if (body->motion() == PhysicsBody::Motion::Static) {
            dynamics_->removeRigidBody(&body->bullet());
            body->becomeKinematic();
            dynamics_->addRigidBody(&body->bullet(), body->filterGroup(), body->filterMask());
        }
        body->moveToObjectPose();
        // Bullet does not refresh every box by itself here, so without this a query made before
        // the next step could look for the body at its old place.
        dynamics_->updateSingleAabb(&body->bullet());
    }
}

void PhysicsWorld::buildBody(Rigidbody& rigidbody) {
    // Component order becomes the compound's child order, and builtFrom compares in that order, so
    // prepare must gather the colliders in the same way.
    scratch_.clear();
    for (Component* component : rigidbody.gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(component);
        if (c && c->physics_ == this && movesWithBody(*c)) scratch_.push_back(c);
    }
    if (takeBack(rigidbody)) return;
    std::unique_ptr<PhysicsBody> body = PhysicsBody::forRigidbody(rigidbody, scratch_);
    rigidbody.body_ = body.get();
    // create has passed the waiting force on to the body already, so it is cleared to count only
    // once.
    rigidbody.pendingForce_ = glm::vec3(0.0f);
    for (Collider* c : body->colliders()) c->body_ = body.get();
    insert(std::move(body));
}

void PhysicsWorld::buildBody(Collider& collider) {
    // A trigger or mesh on a Rigidbody's object follows it without being simulated.
    const auto motion = simulatedRigidbodyOf(collider.gameObject()) ? PhysicsBody::Motion::Kinematic
                                                                    : PhysicsBody::Motion::Static;
    // A parked body comes first; only if there is none, or it no longer fits, is a new one made.
    if (unpark(collider, motion == PhysicsBody::Motion::Kinematic)) return;
    std::unique_ptr<PhysicsBody> body = PhysicsBody::forCollider(collider, motion);
    if (!body) return;
    collider.body_ = body.get();
    insert(std::move(body));
}

// The group and mask are read here, so motion and trigger flag must be final before the call. From
// here on bodies_ owns the body, and the raw body_ pointers set by the callers stay valid because
// only the unique_ptr moves.
void PhysicsWorld::insert(std::unique_ptr<PhysicsBody> body) {
    body->captureVelocity();
    dynamics_->addRigidBody(&body->bullet(), body->filterGroup(), body->filterMask());
    bodies_.push_back(std::move(body));
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
    if (!body) return;
    releaseBody(*body);
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == body; });
    if (it != bodies_.end()) bodies_.erase(it);
    structureDirty_ = true;
}

// Detaches a body from its components and from Bullet but does not delete it: the caller then
// keeps, parks or erases it. Each way out of the world for good goes through here, so no body_
// pointer is left to a body that has gone.
void PhysicsWorld::releaseBody(PhysicsBody& body) {
    if (Rigidbody* rb = body.rigidbody()) {
        // A rebuilt body carries on where this one stopped; a kinematic one starts at rest.
        const bool dynamic = body.motion() == PhysicsBody::Motion::Dynamic;
        const btRigidBody& b = body.bullet();
        rb->velocity_ = dynamic ? toGlm(b.getLinearVelocity()) : glm::vec3(0.0f);
        rb->angularVelocity_ = dynamic ? toGlm(b.getAngularVelocity()) : glm::vec3(0.0f);
        // Forces given since the last step have not acted yet; saved here, they go to the body
        // that comes next.
        rb->pendingForce_ = dynamic ? toGlm(b.getTotalForce()) : glm::vec3(0.0f);
        rb->body_ = nullptr;
    }
    for (Collider* c : body.colliders()) c->body_ = nullptr;
    dynamics_->removeRigidBody(&body.bullet());
}

// Only a Rigidbody registered with this world counts, so a disabled or refused one leaves its
// object's colliders static.
Rigidbody* PhysicsWorld::simulatedRigidbodyOf(const GameObject& object) const {
    for (Component* component : object.components()) {
        auto* rb = dynamic_cast<Rigidbody*>(component);
        if (rb && rb->physics_ == this) return rb;
    }
    return nullptr;
}

// Judges the collider alone. movesWithBody also asks for a registered Rigidbody, which prepare
// cannot expect yet.
bool PhysicsWorld::joinsRigidbodyBody(const Collider& collider) {
    return !collider.isTrigger() && collider.canMoveWithBody();
}

bool PhysicsWorld::movesWithBody(const Collider& collider) const {
    return joinsRigidbodyBody(collider) && simulatedRigidbodyOf(collider.gameObject()) != nullptr;
}

}  // namespace velorun
