#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CloneMap.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace velorun {

// What a control calls when it fires: bindings, in the order added, each
// either an operation name on a target component (checked when bound, found
// again when it fires, so it survives copies and skips targets that are gone)
// or a function.
// Operation bindings take no arguments; a handler reads what it needs from
// the control (or from EventSystem::currentSelectedGameObject()).
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void addBinding(const Component& target, std::string_view operation) {
        if (!target.checkOperation(operation, "binding")) return;
        addBinding(target.handle(), operation);
    }
    void addBinding(Handle target, std::string_view operation) {
        bindings_.push_back(
            std::make_shared<const Binding>(Binding{target, std::string(operation), Listener{}}));
    }
    void addListener(Listener listener) {
        bindings_.push_back(
            std::make_shared<const Binding>(Binding{Handle{}, std::string{}, std::move(listener)}));
    }
    // Drops the function listeners, keeping operation bindings.
    void removeAllListeners() {
        std::erase_if(bindings_, [](const auto& b) { return b->operation.empty(); });
    }
    void clear() { bindings_.clear(); }
    std::size_t size() const { return bindings_.size(); }
    bool empty() const { return bindings_.empty(); }
    // Target of the i-th binding (invalid for a function listener).
    Handle target(std::size_t i) const { return bindings_.at(i)->target; }
    const std::string& operation(std::size_t i) const { return bindings_.at(i)->operation; }

    // Runs every binding. Handlers may change this event or destroy its owner.
    void invoke(World& world, Args... args) const {
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            std::shared_ptr<const Binding> b = bindings_[i];  // alive even if removed meanwhile
            if (b->listener) {
                b->listener(args...);
                continue;
            }
            Component* target = world.resolveComponent(b->target);
            if (!target) {
                Log::error("ui: binding '{}' has no target (gone or never set)", b->operation);
            } else if (!target->runOperation(b->operation)) {
                Log::error("ui: '{}' is not an operation of the bound component", b->operation);
            }
        }
    }

    // After a tree copy: bindings to components inside the copied tree point
    // at their copies.
    void remap(World& world, const CloneMap& map) {
        for (auto& b : bindings_) {
            if (!b->target.valid()) continue;
            Component* original = world.resolveComponent(b->target);
            if (!original) continue;
            Component* copy = map.mapComponent(original);
            if (copy != original) {
                b = std::make_shared<const Binding>(
                    Binding{copy->handle(), b->operation, b->listener});
            }
        }
    }

  private:
    struct Binding {
        Handle target;
        std::string operation;
        Listener listener;
    };
    // Shared and immutable: copies of a control share them until remapped.
    std::vector<std::shared_ptr<const Binding>> bindings_;
};

}  // namespace velorun
