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
    bool parentActive =
        !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) propagateActive(active);
}

void GameObject::propagateActive(bool becameActive) {
    for (Component* c : components_) {
        if (becameActive) {
            world_->componentBecameActive(*c);
        } else {
            world_->componentBecameInactive(*c);
        }
    }
    for (Transform* child : transform_.children())
        child->gameObject().propagateActive(becameActive);
}

void GameObject::dontDestroyOnLoad() {
    Transform* root = transform_.root();
    root->gameObject().persistent_ = true;
}

bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = world_->adopt(std::move(component));
    components_.push_back(&c);
    world_->componentAttached(c);
}

Component& GameObject::addComponentCopy(const Component& original) {
    std::unique_ptr<Component> copy = original.clone();
    Component& ref = *copy;
    attach(std::move(copy));
    return ref;
}

}  // namespace velorun
