#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace velorun {

class Component;

// Lists of the components of a few types (drawables, lights, cameras), kept as components
// are attached and released, so a frame finds them without testing every component. A list
// holds its members in the order a walk over the objects and their components meets them:
// by object creation, then by attach order; membership says nothing about being enabled.
class ComponentRegistry {
  public:
    using Key = const void*;
    using Matcher = bool (*)(const Component&);
    // Bits of Component::registryLists_.
    static constexpr std::size_t kMaxLists = 32;

    // The list of the type of `key`; the first ask fills it from `existing` (creation order,
    // null where released). It changes as components are attached and released, so a walk
    // over it attaches and releases none.
    const std::vector<Component*>& list(Key key, Matcher matches,
                                        const std::vector<Component*>& existing);
    void attached(Component& component);
    void released(Component& component);

  private:
    struct List {
        Key key;
        Matcher matches;
        std::vector<Component*> members;
    };
    static bool before(const Component* a, const Component* b);
    static void insert(List& list, std::size_t index, Component& component);

    std::deque<List> lists_;  // a new list leaves the others where they are
};

}  // namespace velorun
