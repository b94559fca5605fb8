/*
 * Keeps a table of handlers by element name and runs a level entry through it in the entry's own
 * order, stopping at the first refusal.
 */
#include "race/LevelReader.h"

#include "platform/Log.h"

namespace velorun {

void LevelReader::on(std::string_view name, Handler handler) {
    for (Entry& e : handlers_) {
        if (e.name == name) {
            e.handler = std::move(handler);
            return;
        }
    }
    // Reached only for a new name, so the table holds one handler per name. Growing it can move
    // the entries, which would invalidate a pointer obtained from find.
    handlers_.push_back({std::string(name), std::move(handler)});
}

bool LevelReader::handles(std::string_view name) const {
    return find(name) != nullptr;
}

const LevelReader::Handler* LevelReader::find(std::string_view name) const {
    for (const Entry& e : handlers_) {
        if (e.name == name) return &e.handler;
    }
    return nullptr;
}

LevelReader::Result LevelReader::read(const LevelEntry& entry) const {
    Result result;
    std::string why;
    for (const LevelElement& element : entry.elements()) {
        const Handler* handler = find(element.name);
        if (!handler) continue;
        // Drops text left by an earlier handler, so the log line carries this element's reason
        // alone.
        why.clear();
        if (!(*handler)(element, why)) {
            result.complete = false;
            result.failedElement = element.name;
            Log::error(
                "Levels: level {}: element {} with value '{}' {}; the rest of the entry is "
                "not read",
                entry.level(), element.name, element.text, why);
            return result;
        }
        // Unhandled names don't count: accepted, unknown, accepted, refused gives applied = 2.
        ++result.applied;
    }
    return result;
}

}  // namespace velorun
