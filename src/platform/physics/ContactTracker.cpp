/*
 * Compares the touching collider pairs of this step with those of the last and reports the new
 * ones. collect reduces Bullet's manifolds to one sorted record per pair, looks each up in
 * previous_, queues the unknown ones in entries_ and leaves the current pairs as the next
 * previous_. dispatch then delivers each entry to both sides, so it belongs after collect, whose
 * next run clears whatever was not delivered. forget drops a collider's pairs from previous_.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <tuple>

#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace velorun {

namespace {
constexpr std::size_t kInitialPairs = 256;
// A new pair counts once its surfaces are this close; it then lasts while Bullet keeps
// contact points for it, so a body resting on the ground does not report again and again.
constexpr float kEnterDistance = 0.01f;

// Starts from point 0, so the manifold must have at least one contact. Distances are negative in
// overlap, so the smallest is the deepest.
int deepestPoint(const btPersistentManifold& manifold) {
    int deepest = 0;
    for (int k = 1; k < manifold.getNumContacts(); ++k) {
        if (manifold.getContactPoint(k).getDistance() <
            manifold.getContactPoint(deepest).getDistance()) {
            deepest = k;
        }
    }
    return deepest;
}
}  // namespace

ContactTracker::ContactTracker() {
    previous_.reserve(kInitialPairs);
    current_.reserve(kInitialPairs);
    entries_.reserve(kInitialPairs);
}

bool ContactTracker::sameKey(const Touch& x, const Touch& y) {
    return x.a == y.a && x.b == y.b && x.trigger == y.trigger;
}

bool ContactTracker::keyLess(const Touch& x, const Touch& y) {
    // The trigger flag is part of the key, so a touching pair that turns from solid to trigger
    // counts as a new touch.
    return std::tie(x.a.index, x.a.generation, x.b.index, x.b.generation, x.trigger) <
           std::tie(y.a.index, y.a.generation, y.b.index, y.b.generation, y.trigger);
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    current_.clear();
    entries_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold while bounding boxes overlap, even when nothing touches.
        if (m.getNumContacts() == 0) continue;
        const PhysicsBody* body0 = PhysicsBody::of(m.getBody0());
        const PhysicsBody* body1 = PhysicsBody::of(m.getBody1());
        if (!body0 || !body1) continue;
        const btManifoldPoint& p = m.getContactPoint(deepestPoint(m));
        const Collider* c0 = body0->colliderAt(p.m_index0);
        const Collider* c1 = body1->colliderAt(p.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        Touch t;
        t.trigger = body0->isTrigger() || body1->isTrigger();
        t.distance = p.getDistance();
        t.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal on B points towards A.
        t.normalOnA = toGlm(p.m_normalWorldOnB);
        t.velocityOfA = body0->velocityBeforeStep() - body1->velocityBeforeStep();
        t.a = c0->handle();
        t.b = c1->handle();
        // With indices 7 and 3 the sides swap, and both vectors flip with them so that they still
        // describe the new a.
        if (t.b.index < t.a.index) {
            std::swap(t.a, t.b);
            t.normalOnA = -t.normalOnA;
            t.velocityOfA = -t.velocityOfA;
        }
        current_.push_back(t);
    }
    std::sort(current_.begin(), current_.end(), keyLess);
    // One record per pair (the deepest), kept if it lasts or begins now.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current_.size();) {
        std::size_t end = i + 1;
        std::size_t best = i;
        while (end < current_.size() && sameKey(current_[end], current_[i])) {
            if (current_[end].distance < current_[best].distance) best = end;
            ++end;
        }
        const Touch t = current_[best];
        i = end;
        // previous_ is still in keyLess order, since compaction and erase_if both keep the order;
        // the search ignores distance.
        const bool known = std::binary_search(previous_.begin(), previous_.end(), t, keyLess);
        // A new pair 0.02 apart is dropped and looked at afresh next step, while a known one at
        // 0.02 stays known.
        if (!known && t.distance > kEnterDistance) continue;
        if (!known) entries_.push_back(t);
        // kept never passes the start of the current group, so this overwrites only records
        // already read.
        current_[kept++] = t;
    }
    current_.resize(kept);
    // Swapping keeps both buffers' capacity for the next step.
    std::swap(previous_, current_);
}

void ContactTracker::dispatch(World& world) {
    // Handlers cannot add entries; they may destroy or disable colliders of later ones.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        deliver(world, entries_[i], true);
        deliver(world, entries_[i], false);
    }
    entries_.clear();
}

void ContactTracker::deliver(World& world, const Touch& touch, bool sideA) const {
    // Handles are resolved again for each side, since handlers of the first side may have
    // destroyed either collider.
    auto* self = static_cast<Collider*>(world.resolveComponent(sideA ? touch.a : touch.b));
    auto* other = static_cast<Collider*>(world.resolveComponent(sideA ? touch.b : touch.a));
    if (!self || !other || !self->attached()) return;
    GameObject& object = self->gameObject();
    const float sign = sideA ? 1.0f : -1.0f;
    const Collision collision{other, &other->gameObject(), touch.point, touch.normalOnA * sign,
                              touch.velocityOfA * sign};
    // By index: a handler may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // An earlier component's handler may have destroyed the object.
        if (object.destroyed()) return;
        Component* c = object.components()[i];
        if (!c->isActiveAndEnabled()) continue;
        if (touch.trigger) {
            c->onTriggerEnter(*other);
        } else {
            c->onCollisionEnter(collision);
        }
    }
}

void ContactTracker::forget(const Collider& collider) {
    const Handle h = collider.handle();
    std::erase_if(previous_, [&](const Touch& t) { return t.a == h || t.b == h; });
}

}  // namespace velorun
