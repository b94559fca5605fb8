/*
 * Declares the scene tree's node and its lookups of components by type. The world owns the
 * components, while the object keeps plain pointers to them in attach order; both ways of adding
 * one end in attach. getComponent remembers recent answers in a small ring, and the single-result
 * searches up and down the tree are built on it, so they share that memory. The searches that
 * collect several results walk the component lists afresh.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/TypeKey.h"

namespace velorun {

class World;

// A named, tagged node of the scene graph with a transform and components.
// Objects are owned by their World and created through it.
class GameObject {
  public:
    GameObject(World& world, std::string name);
    // Components and the transform refer back to this object by address, so it can't be copied.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    Handle handle() const { return handle_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Changes this object's own flag only. Children keep theirs, so one switched off by itself
    // stays off when its parent is switched on again.
    void setActive(bool active);

    // Survives scene loads (applies to the root of this object's tree).
    void dontDestroyOnLoad();
    bool persistent() const;
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // T's constructor runs before the component has an owner, so it must not use gameObject(),
        // world() or the services; awake is the first hook for that.
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before ownership moves away. The component itself stays at the same heap address,
        // so the reference remains good.
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    Component& addComponentCopy(const Component& original);

    // The last few answers by type are kept (in place, so asking allocates nothing) until a
    // component is attached, destroyed or released.
    template <class T>
    T* getComponent() const {
        const void* key = TypeKey<T>::of();
        for (const Lookup& l : lookups_) {
            // A stored null is an answer too: a type that was not found is not searched for again
            // until the lookups are forgotten. The cast is valid because the pointer was stored as
            // this same T.
            if (l.key == key) return static_cast<T*>(l.found);
        }
        T* found = nullptr;
        for (Component* c : components_) {
            // A destroyed component can still be listed until it is released, so it is passed over
            // here.
            if (c->destroyed_) continue;
            if ((found = dynamic_cast<T*>(c))) break;
        }
        lookups_[nextLookup_] = {key, const_cast<void*>(static_cast<const void*>(found))};
        // The oldest entry is overwritten first: after four types fill slots 0 to 3, a fifth takes
        // slot 0 and the next goes to slot 1.
        nextLookup_ = (nextLookup_ + 1) % kLookups;
        return found;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        // Appends to out without clearing it, which lets getComponentsInChildren gather a whole
        // tree into one vector. A caller reusing a vector clears it first.
        for (Component* c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        // Depth first: this object, then the first child's whole subtree before the second child.
        // A match deep under the first child wins over one directly on the second.
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, as nothing below it can be
        // effectively active.
        if (!includeInactive && !activeInHierarchy()) return;
        getComponents(out);
        for (Transform* child : transform_.children()) {
            child->gameObject().getComponentsInChildren(out, includeInactive);
        }
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts at this object, so its own component wins over a parent's. Inactive objects are
        // searched as well.
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }
    // The raw list, in attach order; unlike the lookups it does not leave out components marked
    // destroyed.
    const std::vector<Component*>& components() const { return components_; }

  private:
    friend class World;
    friend class ComponentRegistry;
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr;
    };
    static constexpr std::size_t kLookups = 4;
    // Has to run whenever components_ changes or a member is marked destroyed, or getComponent
    // could return a stale pointer. nextLookup_ can stay where it is, since the slots are all
    // empty afterwards.
    void forgetLookups() const { lookups_ = {}; }
    void attach(std::unique_ptr<Component> component);
    void propagateActive(bool becameActive);

    World* world_;
    Handle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Read from the root of the tree only; on a child it has no effect.
    bool persistent_ = false;
    bool destroyed_ = false;
    std::size_t order_ = 0;  // position in the world's creation-order list
    Transform transform_;
    std::vector<Component*> components_;              // owned by the world's component slots
    mutable std::array<Lookup, kLookups> lookups_{};  // getComponent's answers by type
    mutable std::size_t nextLookup_ = 0;
};

}  // namespace velorun
