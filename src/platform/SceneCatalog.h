#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorun {

class Engine;

// The scenes the game can load, by build index and by name; a builder creates a
// scene's objects into the engine's world.
class SceneCatalog {
  public:
    using Builder = std::function<void(Engine&)>;
    struct Entry {
        int buildIndex;
        std::string name;
        Builder build;
    };

    // Returns false (and keeps the first) when the index or name is taken.
    bool add(int buildIndex, std::string name, Builder build);
    const Entry* byIndex(int buildIndex) const;
    const Entry* byName(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

}  // namespace velorun
