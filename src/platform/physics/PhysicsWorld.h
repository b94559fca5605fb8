#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/PhysicsBackend.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace velorun {

class Collider;
class GameObject;
class MeshCollider;
class PhysicsBody;
class Rigidbody;
class World;

// The Bullet world of a scene. Colliders and rigid bodies register themselves while
// they are enabled; their Bullet bodies are (re)built lazily before the next step
// or query. A step first moves bodies to wherever code put their objects, steps
// once, writes dynamic bodies back into their transforms, then delivers the
// contacts and trigger entries that began.
class PhysicsWorld final : public PhysicsBackend {
  public:
    static constexpr float kGravity = 9.81f;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The world's physics, created and installed on first use.
    static PhysicsWorld& of(World& world);

    explicit PhysicsWorld(World& world);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // Colliders still registered (kept across a scene load) are let go, not destroyed.
    ~PhysicsWorld() override;

    void step(float fixedDeltaTime) override;

    // Closest collider along the ray. Bullet sees convex volumes from outside only, so a
    // ray that starts inside one (a rider probing the road below) passes out of it.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kUnlimited, bool hitTriggers = false);
    // Replaces `out` with the colliders touching the sphere. Without `hitMeshes` triangle
    // meshes (road, terrain) are left out, which spares walking their triangles.
    void overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                       bool hitTriggers = false, bool hitMeshes = true);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);
    std::size_t bodyCount() const { return bodies_.size(); }

    // Called by Collider and Rigidbody.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addRigidbody(Rigidbody& rigidbody);
    void removeRigidbody(Rigidbody& rigidbody);
    // Something about the object's physics changed: its bodies are rebuilt before next use.
    void rebuild(GameObject& object);
    // The collider's trigger flag flipped: its own body is switched in place.
    void triggerChanged(Collider& collider);
    // Builds kept bodies for the colliders and Rigidbodies under a switched-off object (a
    // pool's copies), so switching them on later allocates nothing.
    void prepare(GameObject& root);

  private:
    void adoptOrphans();
    void syncStructure();
    // Colliders about to be built that are triangle meshes get their trees side by side.
    void prepareMeshShapes();
    void syncTransforms();
    void buildBody(Rigidbody& rigidbody);
    void buildBody(Collider& collider);
    void insert(std::unique_ptr<PhysicsBody> body);
    void destroyBody(PhysicsBody* body);
    void releaseBody(PhysicsBody& body);
    bool ownsBodyAlone(const Collider& collider) const;
    void park(Collider& collider);
    // A Rigidbody's body out of the world, kept on the Rigidbody for takeBack.
    void keepBody(Rigidbody& rigidbody);
    // The kept body back in, when it was made from the colliders now in scratch_.
    bool takeBack(Rigidbody& rigidbody);
    // Puts a disabled collider's kept body back as a fresh build would be: kinematic when
    // it follows a Rigidbody's object, else static.
    bool unpark(Collider& collider, bool kinematic);
    Rigidbody* simulatedRigidbodyOf(const GameObject& object) const;
    // Solid colliders that can move go into their object's Rigidbody body, when it has one.
    static bool joinsRigidbodyBody(const Collider& collider);
    bool movesWithBody(const Collider& collider) const;
    float rayLengthWithinWorld(const glm::vec3& origin) const;

    World* world_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Collider*> scratch_;
    std::vector<std::pair<MeshCollider*, glm::vec3>> meshScratch_;
    ContactTracker contacts_;
    bool structureDirty_ = false;
    bool reserved_ = false;
};

}  // namespace velorun
