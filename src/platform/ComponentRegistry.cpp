/*
 * Keeps one sorted list of components per requested type. The first request for a key builds its
 * list from the components that already exist, and attached and released keep it current from then
 * on. Each component carries a bit mask of the lists it is in, so released searches only those.
 */
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace velorun {

bool ComponentRegistry::before(const Component* a, const Component* b) {
    // Reads the owners' positions, so both components must already belong to an object.
    if (a->owner_->order_ != b->owner_->order_) return a->owner_->order_ < b->owner_->order_;
    return a->order_ < b->order_;
}

void ComponentRegistry::insert(List& list, std::size_t index, Component& c) {
    // Creation order is renumbered only as a whole, so the list stays sorted by it.
    auto at = std::upper_bound(list.members.begin(), list.members.end(), &c, before);
    list.members.insert(at, &c);
    c.registryLists_ |= std::uint32_t(1) << index;
}

const std::vector<Component*>& ComponentRegistry::list(Key key, Matcher matches,
                                                       const std::vector<Component*>& existing) {
    for (const List& l : lists_) {
        if (l.key == key) return l.members;
    }
    // Each list needs its own bit in a 32-bit mask, so a 33rd type gets an empty list and a logged
    // error.
    if (lists_.size() == kMaxLists) {
        Log::error("component registry: more than {} listed types", kMaxLists);
        static const std::vector<Component*> kNone;
        return kNone;
    }
    lists_.push_back({key, matches, {}});
    const std::size_t index = lists_.size() - 1;
    for (Component* c : existing) {
        if (c && matches(*c)) insert(lists_[index], index, *c);
    }
    return lists_[index].members;
}

void ComponentRegistry::attached(Component& c) {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        if (lists_[i].matches(c)) insert(lists_[i], i, c);
    }
}

void ComponentRegistry::released(Component& c) {
    // Stops once the mask is empty: with bits 0 and 2 set, list 1 is skipped and list 3 is never
    // reached.
    for (std::size_t i = 0; c.registryLists_ != 0 && i < lists_.size(); ++i) {
        const std::uint32_t bit = std::uint32_t(1) << i;
        if ((c.registryLists_ & bit) == 0) continue;
        std::erase(lists_[i].members, &c);
        c.registryLists_ &= ~bit;
    }
}

}  // namespace velorun
