#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "race/LevelEntry.h"

namespace velorun {

// Applies the settings of a level entry one by one through a table of handlers by element
// name, so an element sees only what was read before it. A handler that refuses its element
// (a malformed value, an index outside its list) ends the reading there; what was applied
// before stays. Names without a handler are skipped.
class LevelReader {
  public:
    // False refuses the element; `why` then says what was wrong with it.
    using Handler = std::function<bool(const LevelElement& element, std::string& why)>;

    struct Result {
        int applied = 0;  // settings handled, the refused one excluded
        bool complete = true;
        std::string failedElement;
    };

    void on(std::string_view name, Handler handler);
    bool handles(std::string_view name) const;

    // Logs one error line naming the level, the element and its value when reading stops.
    Result read(const LevelEntry& entry) const;

  private:
    struct Entry {
        std::string name;
        Handler handler;
    };
    const Handler* find(std::string_view name) const;

    std::vector<Entry> handlers_;
};

}  // namespace velorun
