#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/PhysicsBackend.h"
#include "platform/RoutineRunner.h"
#include "platform/Scheduler.h"
#include "platform/TypeKey.h"

namespace velorun {

class Engine;

// Every live object of the loaded scene and of the objects kept across loads,
// with their lifecycle. Walks (update, fixedUpdate, lateUpdate) may create
// objects and components (they join on the next walk); destroys are queued
// and flushed after the walk.
class World {
  public:
    explicit World(Engine& engine);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Engine& engine() const { return *engine_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template tree; components keep their tuning values.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Timed destroy, as used for effects that clear themselves away.
    void destroy(GameObject& object, float delaySeconds);

    GameObject* resolve(Handle object) const;
    Component* resolveComponent(Handle component) const;

    // Finds skip inactive and destroyed objects, as game code expects.
    GameObject* find(std::string_view name) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* findObjectOfType() const {
        for (GameObject* o : objects_) {
            if (!o || o->destroyed_ || !o->activeInHierarchy()) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<GameObject*>& objects() const { return objects_; }
    // Every attached component that is a T (enabled or not), in the order a walk over the
    // objects and their components meets them; kept as components come and go.
    template <class T>
    const std::vector<Component*>& componentsOfType() {
        return registry_.list(
            TypeKey<T>::of(),
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, components_);
    }
    std::size_t objectCount() const;

    // While building, awake is held back until the whole scene exists.
    void beginBuild();
    void endBuild();
    bool building() const { return building_ > 0; }

    void runPendingStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void flushDestroyed();
    // Releases everything that is not kept across loads.
    void clearScene();

    // A binding or timed call naming an operation its target does not answer: logged as an
    // error and kept until the next scene load, so building a scene can be checked.
    void reportBindingFault(std::string_view how, std::string_view operation,
                            std::string_view object);
    const std::vector<std::string>& bindingFaults() const { return bindingFaults_; }

    PhysicsBackend* physics() const { return physics_.get(); }
    // Grows with every write to a transform (Transform::changedSince), so physics can tell
    // which objects moved since it last read them.
    std::uint64_t poseStamp() const { return poseStamp_; }
    std::uint64_t nextPoseStamp() { return ++poseStamp_; }
    void setPhysics(std::unique_ptr<PhysicsBackend> physics) { physics_ = std::move(physics); }

    // Called by GameObject and Component.
    Component& adopt(std::unique_ptr<Component> component);
    void componentAttached(Component& component);
    void componentBecameActive(Component& component);
    void componentBecameInactive(Component& component);
    void componentEnabledChanged(Component& component);

  private:
    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 0;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        std::uint32_t generation = 0;
    };

    void awaken(Component& c);
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void queueStart(Component& c);
    void markDestroyed(GameObject& object);
    void release(GameObject& object);
    void releaseComponent(Component& c);
    GameObject& copyTree(const GameObject& original, GameObject* parent, CloneMap& map);
    template <class Fn>
    void walk(int phase, Fn&& fn);
    void tickDelayedDestroys(float delta);
    void compactOrder();

    Engine* engine_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    std::unique_ptr<PhysicsBackend> physics_;
    ComponentRegistry registry_;
    std::vector<ObjectSlot> objectSlots_;
    std::vector<std::uint32_t> freeObjectSlots_;
    std::vector<ComponentSlot> componentSlots_;
    std::vector<std::uint32_t> freeComponentSlots_;
    std::vector<GameObject*> objects_;    // creation order; null where released
    std::vector<Component*> components_;  // creation order; null where released
    // Per frame hook (fixedUpdate, update, lateUpdate): the components whose class has it,
    // in creation order, null where released.
    std::vector<Component*> phaseLists_[Component::kPhaseCount];
    std::vector<Component*> pendingAwake_;  // held back while building
    std::vector<Component*> pendingStart_;
    std::vector<std::string> bindingFaults_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        Handle object;
        float remaining;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int building_ = 0;
    int walking_ = 0;
    std::uint64_t poseStamp_ = 0;
    std::size_t releasedSinceCompact_ = 0;
};

}  // namespace velorun
