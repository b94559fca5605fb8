/*
 * Looks up one level's settings by exact name with linear scans; first rests on position, so both
 * settle on the earliest of repeated names, while count tells how many there are.
 */
#include "race/LevelEntry.h"

#include <algorithm>

namespace velorun {

const LevelElement* LevelEntry::first(std::string_view name) const {
    const int at = position(name);
    return at < 0 ? nullptr : &elements_[static_cast<std::size_t>(at)];
}

int LevelEntry::position(std::string_view name) const {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int LevelEntry::count(std::string_view name) const {
    return static_cast<int>(std::count_if(elements_.begin(), elements_.end(),
                                          [&](const LevelElement& e) { return e.name == name; }));
}

}  // namespace velorun
