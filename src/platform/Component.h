#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/Handle.h"

namespace velorun {

class CloneMap;
class Collider;
class Engine;
class GameObject;
class Input;
class Prefs;
class Random;
class Resources;
class Routine;
class Time;
class Transform;
class World;
struct Collision;

// Base of everything attached to a GameObject. Hooks, in the order the world
// calls them: awake (object created), onEnable, start (before the first
// frame), fixedUpdate (each 0.02 s physics step), contacts, update,
// lateUpdate, onDisable, onDestroy.
class Component {
  public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Engine& engine() const;
    Time& time() const;
    Input& input() const;
    Random& random() const;
    Resources& resources() const;
    Prefs& prefs() const;
    Handle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Timed calls of an operation by name. A name this class does not answer is a fault of
    // the caller, recorded on the world when the call is made, and nothing is scheduled.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    // Runs a named operation now; false when this class has none of that name.
    virtual bool runOperation(std::string_view operation);
    // True when runOperation would find the name; runs nothing.
    bool answers(std::string_view operation) const;
    // answers(), and when it does not, a binding fault recorded on the world, so a name that
    // nothing would run is found when the scene binds it rather than when it fires.
    bool checkOperation(std::string_view operation, std::string_view how) const;

    // Routines run until they finish, the component is destroyed or its
    // object is deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // The per-frame hooks a class has (bits below); the world's walks pass over the others.
    enum FramePhase : std::uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kAllPhases = kFixedUpdate | kUpdate | kLateUpdate
    };
    static constexpr int kPhaseCount = 3;
    virtual std::uint8_t framePhases() const { return kAllPhases; }

    virtual std::unique_ptr<Component> clone() const = 0;
    // After a tree is copied: point references inside the tree at the copies.
    virtual void remap(const CloneMap&) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onDestroy() {}

  protected:
    // Operation table of a class: {"Name", &Class::Name}, ...
    template <class T>
    using Operation = std::pair<std::string_view, void (T::*)()>;
    template <class T>
    bool dispatch(std::string_view name, std::initializer_list<Operation<T>> table) {
        for (const auto& [opName, fn] : table) {
            if (opName == name) {
                if (!probing_) (static_cast<T*>(this)->*fn)();
                return true;
            }
        }
        return false;
    }

  private:
    friend class World;
    friend class GameObject;
    friend class ComponentRegistry;
    GameObject* owner_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
    mutable bool probing_ = false;              // set while answers() asks the operation table
    std::size_t order_ = 0;                     // position in the world's creation-order list
    std::uint32_t registryLists_ = 0;           // the registry lists holding this component
    std::uint8_t phases_ = kAllPhases;          // framePhases() when attached
    std::size_t phaseOrder_[kPhaseCount] = {};  // positions in the world's walk lists
};

// Gives a component class its copy operation, and tells the world which per-frame hooks
// the class (or a base between it and Component) declares.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::uint8_t framePhases() const override {
        // A class derived from Derived without its own ComponentOf may add hooks.
        if (typeid(*this) != typeid(Derived)) return Component::kAllPhases;
        using Hook = void (Component::*)();
        constexpr bool fixed = !std::is_same_v<decltype(&Derived::fixedUpdate), Hook>;
        constexpr bool frame = !std::is_same_v<decltype(&Derived::update), Hook>;
        constexpr bool late = !std::is_same_v<decltype(&Derived::lateUpdate), Hook>;
        return (fixed ? Component::kFixedUpdate : 0) | (frame ? Component::kUpdate : 0) |
               (late ? Component::kLateUpdate : 0);
    }
};

}  // namespace velorun
