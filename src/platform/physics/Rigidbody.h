#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/Component.h"
#include "platform/physics/ForceMode.h"

namespace velorun {

class PhysicsBody;
class PhysicsWorld;

// Makes its object's solid colliders one simulated body: dynamic (gravity, contacts,
// forces) or kinematic (moved only by code). The centre of mass is the centre of the
// collider when there is one, else the object's origin. Code may still move the
// transform of a dynamic body; the body follows and keeps its velocity, so gravity
// and the ground keep acting on it.
class Rigidbody : public ComponentOf<Rigidbody> {
  public:
    static constexpr float kDefaultAngularDrag = 0.05f;

    Rigidbody();
    // Copies the settings and the velocity, never the membership of a physics world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    // Damping rate: without other forces the speed decays as e^(-drag * seconds).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // Physics may not turn the body about the frozen world axes (code still may).
    void freezeRotation(bool x, bool y, bool z);
    void freezeRotation(bool all = true) { freezeRotation(all, all, all); }
    glm::bvec3 frozenRotation() const { return frozen_; }

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    // Kinematic bodies ignore forces.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    bool attached() const { return physics_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    void settingsChanged();
    void detach();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = kDefaultAngularDrag;
    glm::bvec3 frozen_{false};
    // Held while no Bullet body exists; the body takes them when it is built.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
    // The body while the object is switched off (or being rebuilt), kept out of any Bullet
    // world: built again from the same colliders, it is taken back without allocating.
    std::unique_ptr<PhysicsBody> kept_;
};

}  // namespace velorun
