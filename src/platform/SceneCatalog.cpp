/*
 * Keeps scenes in the order they were added and searches them linearly, with add consulting both
 * lookups first so that an index or a name leads to one entry at most.
 */
#include "platform/SceneCatalog.h"

#include "platform/Log.h"

namespace velorun {

bool SceneCatalog::add(int buildIndex, std::string name, Builder build) {
    if (byIndex(buildIndex) || byName(name)) {
        Log::error("scene {} '{}' is already in the catalogue", buildIndex, name);
        return false;
    }
    entries_.push_back({buildIndex, std::move(name), std::move(build)});
    return true;
}

// The pointer is valid until an add makes entries_ grow.
const SceneCatalog::Entry* SceneCatalog::byIndex(int buildIndex) const {
    for (const Entry& e : entries_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

const SceneCatalog::Entry* SceneCatalog::byName(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace velorun
