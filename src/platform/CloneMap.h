#pragma once

#include <unordered_map>

namespace velorun {

class Component;
class GameObject;

// Original -> copy for every object and component of an instantiated tree, so
// a copied component can point at the copy of something inside its own tree.
class CloneMap {
  public:
    void add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }

    GameObject* map(GameObject* p) const {
        auto it = objects_.find(p);
        return it == objects_.end() ? p : it->second;
    }
    template <class T>
    T* mapComponent(T* p) const {
        auto it = components_.find(p);
        return it == components_.end() ? p : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace velorun
