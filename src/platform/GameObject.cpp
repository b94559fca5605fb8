/*
 * Handles what depends on an object's place in the tree: whether it is effectively active, whether
 * it survives a scene load, and how components join it. The object stores only its own active
 * flag; the effective state is found by walking up the parents. A switch travels down the tree and
 * reports each affected component to the world.
 */
#include "platform/GameObject.h"

#include "platform/World.h"

namespace velorun {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Under an inactive ancestor the effective state stays false whichever way the flag goes, so
    // nothing is propagated.
    bool parentActive =
        !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    // Stored before propagating, so a hook that asks activeInHierarchy sees the new state.
    activeSelf_ = active;
    if (parentActive) propagateActive(active);
}

void GameObject::propagateActive(bool becameActive) {
    // Hooks may add components or children; those are handled when they are attached,
    // so the loops cover what existed when the switch began, by index.
    const std::size_t componentCount = components_.size();
    // The second bound guards against a hook shrinking the list during the walk.
    for (std::size_t i = 0; i < componentCount && i < components_.size(); ++i) {
        if (becameActive) {
            world_->componentBecameActive(*components_[i]);
        } else {
            world_->componentBecameInactive(*components_[i]);
        }
    }
    // Children that are inactive themselves do not change state.
    const std::size_t childCount = transform_.childCount();
    for (std::size_t i = 0; i < childCount && i < transform_.childCount(); ++i) {
        GameObject& child = transform_.child(i).gameObject();
        if (child.activeSelf_) child.propagateActive(becameActive);
    }
}

void GameObject::dontDestroyOnLoad() {
    Transform* root = transform_.root();
    root->gameObject().persistent_ = true;
}

bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts, so moving an object under another root can change the answer.
    return t->gameObject().persistent_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = world_->adopt(std::move(component));
    components_.push_back(&c);
    // A remembered "not found" would otherwise hide the new component. This comes before the world
    // is told, so code run by that call can already look the component up.
    forgetLookups();
    world_->componentAttached(c);
}

Component& GameObject::addComponentCopy(const Component& original) {
    std::unique_ptr<Component> copy = original.clone();
    Component& ref = *copy;
    attach(std::move(copy));
    return ref;
}

}  // namespace velorun
