#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Handle.h"

class btDispatcher;

namespace velorun {

class Collider;
class World;

// Turns Bullet's contact manifolds into entry events: a solid contact or trigger
// overlap of a collider pair is reported once when it begins, and again only after
// the pair has separated. Events are delivered after the step, never from inside
// Bullet, and colliders destroyed or disabled by an earlier handler are skipped.
class ContactTracker {
  public:
    ContactTracker();

    // After a step: finds the pairs that began touching.
    void collect(btDispatcher& dispatcher);
    // Calls onCollisionEnter / onTriggerEnter on both objects' components.
    void dispatch(World& world);
    // A collider left the world: its pairs end (re-adding it reports them afresh).
    void forget(const Collider& collider);

  private:
    // Keyed by the colliders' handles, a before b in creation-slot order, so each pair has
    // one key and events go out in the same order on every run.
    struct Touch {
        Handle a;
        Handle b;
        bool trigger = false;
        float distance = 0.0f;  // deepest point; negative when overlapping
        glm::vec3 point{0.0f};
        glm::vec3 normalOnA{0.0f};    // from b towards a
        glm::vec3 velocityOfA{0.0f};  // a's velocity relative to b
    };
    static bool sameKey(const Touch& x, const Touch& y);
    static bool keyLess(const Touch& x, const Touch& y);
    void deliver(World& world, const Touch& touch, bool sideA) const;

    std::vector<Touch> previous_;
    std::vector<Touch> current_;
    std::vector<Touch> entries_;
};

}  // namespace velorun
