#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/Component.h"

class btCollisionShape;

namespace velorun {

class PhysicsBody;
class PhysicsWorld;

// A collision volume of its object. Solid colliders on an object with a Rigidbody
// move with that body; any other collider is static and follows its transform when
// code moves it. A trigger reports entries instead of pushing back. Disabling the
// component (or deactivating the object) takes it out of the physics world.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Offset of the volume in the object's local space.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // True while the collider takes part in a physics world.
    bool attached() const { return physics_ != nullptr; }

    // The Bullet shape with the object's scale applied; null when the shape is
    // degenerate (nothing to collide with).
    virtual std::shared_ptr<btCollisionShape> createShape(const glm::vec3& scale) const = 0;
    // Triangle meshes never move with a dynamic body.
    virtual bool canMoveWithBody() const { return true; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    // Copies the settings, never the membership of a physics world.
    Collider(const Collider& other);
    // The shape changed: the world rebuilds this object's bodies before next use.
    void shapeChanged();

  public:
    // Counts shape changes, so a kept Rigidbody body can tell it was made for an older shape.
    std::uint32_t shapeVersion() const { return shapeVersion_; }

  private:
    friend class PhysicsWorld;
    void detach();

    glm::vec3 center_{0.0f};
    bool trigger_ = false;
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;  // null while waiting to be built
    std::uint32_t shapeVersion_ = 0;
    // The body of a disabled collider, kept out of any Bullet world so enabling it
    // again (pooled objects) allocates nothing.
    std::unique_ptr<PhysicsBody> parked_;
};

}  // namespace velorun
