#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "race/LevelElement.h"

namespace velorun {

// The settings of one level in the order the reader meets them: the groups of the level's
// element in document order, and inside each group its elements in document order.
class LevelEntry {
  public:
    LevelEntry() = default;
    LevelEntry(int level, std::vector<LevelElement> elements)
        : level_(level), elements_(std::move(elements)) {}

    int level() const { return level_; }
    const std::vector<LevelElement>& elements() const { return elements_; }

    // The first setting of that name, or nullptr.
    const LevelElement* first(std::string_view name) const;
    // Position of the first setting of that name in reading order, or -1.
    int position(std::string_view name) const;
    int count(std::string_view name) const;

  private:
    int level_ = 0;
    std::vector<LevelElement> elements_;
};

}  // namespace velorun
