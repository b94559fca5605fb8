#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/Handle.h"

namespace velorun {

class Collider;
class GameObject;
class Rigidbody;

// One Bullet body and the colliders it stands for: either the solid colliders of
// a Rigidbody's object (one shape, or a compound of several; simulated or
// kinematic) or a single collider that is not simulated (static, or following its
// object's transform).
// The physics world owns these and adds them to / removes them from Bullet.
class PhysicsBody {
  public:
    enum class Motion { Static, Kinematic, Dynamic };

    // Null when the collider has no usable shape.
    static std::unique_ptr<PhysicsBody> forCollider(Collider& collider, Motion motion);
    static std::unique_ptr<PhysicsBody> forRigidbody(Rigidbody& rigidbody,
                                                     const std::vector<Collider*>& solids);
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody();

    btRigidBody& bullet() { return *body_; }
    const btRigidBody& bullet() const { return *body_; }
    GameObject& object() const { return *object_; }
    Rigidbody* rigidbody() const { return rigidbody_; }
    Motion motion() const { return motion_; }
    bool isTrigger() const { return trigger_; }
    // Only while the body is out of the Bullet world, so its pairs are filtered afresh.
    void setTrigger(bool trigger);
    // The object's scale the shapes were made for.
    const glm::vec3& scale() const { return scale_; }
    // At the object's pose and at rest, as if just built. Only while out of the world.
    void placeAtObjectPose();
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // A Rigidbody's body made from exactly these colliders, as they are now.
    bool builtFrom(const std::vector<Collider*>& solids) const;
    // A kept Rigidbody body going back into the world: at the object's pose, with the
    // Rigidbody's held velocity and forces, as a fresh build would start.
    void resumeAsBuilt(const Rigidbody& rigidbody);
    // The collider behind a contact or ray hit on the given compound child.
    Collider* colliderAt(int childIndex) const;
    static PhysicsBody* of(const btCollisionObject* object);

    int filterGroup() const;
    int filterMask() const;
    // Pairs that can never collide or report are dropped before Bullet tests them.
    static bool canInteract(const PhysicsBody& a, const PhysicsBody& b);

    // Reads the object's pose; true when code moved it since physics last saw it.
    bool readObjectPose();
    // False when nothing wrote the object's transform (or one above it) since the last read,
    // so a read would find the same pose.
    bool objectMayHaveMoved() const;
    // Puts the Bullet body at the pose last read.
    void moveToObjectPose();
    // A static collider that code moves becomes kinematic, so contacts see its motion.
    // Only while the body is out of the Bullet world.
    void becomeKinematic();
    // A kept collider body going back into the world moves as a fresh one would.
    // Only while the body is out of the Bullet world.
    void restoreMotion(Motion motion);
    // Dynamic bodies: the simulated pose back into the object's transform.
    void writeBack();
    void captureVelocity() { velocityBeforeStep_ = toGlmVelocity(); }
    const glm::vec3& velocityBeforeStep() const { return velocityBeforeStep_; }

  private:
    PhysicsBody(GameObject& object, Rigidbody* rigidbody, Motion motion, bool trigger);
    void create(btCollisionShape* shape, float mass, const glm::vec3& offset);
    void applyRigidbodySettings(const Rigidbody& rigidbody);
    void applyMotionFlags();
    glm::vec3 toGlmVelocity() const;

    GameObject* object_;
    Rigidbody* rigidbody_;
    Motion motion_;
    bool trigger_;
    // Who each collider was when built (a destroyed one's address may be reused) and which
    // shape it had.
    struct Member {
        Handle handle;
        std::uint32_t shapeVersion = 0;
    };
    std::vector<Member> members_;
    std::vector<Collider*> colliders_;  // compound child order
    std::vector<std::shared_ptr<btCollisionShape>> shapes_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btEmptyShape> empty_;
    std::unique_ptr<btRigidBody> body_;
    glm::vec3 scale_{1.0f};
    glm::vec3 offset_{0.0f};  // body origin in the object's frame: a single collider's centre
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBeforeStep_{0.0f};
    std::uint64_t poseReadAt_ = 0;  // the world's pose stamp when position_ was read
};

}  // namespace velorun
