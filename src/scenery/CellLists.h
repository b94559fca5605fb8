#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velorun {

// Items sorted into the cells of a grid, each cell's items one run of a single list. Built by
// counting first: two passes over the items and no list per cell, since a terrain has a
// million triangles to sort.
class CellLists {
  public:
    // `forEachCell(visit)` calls visit(cell, item) for every cell of every item, the same way
    // both times it is called.
    template <typename ForEachCell>
    void build(std::size_t cellCount, ForEachCell&& forEachCell) {
        start_.assign(cellCount + 1, 0);
        forEachCell([&](std::size_t cell, std::uint32_t) { ++start_[cell + 1]; });
        for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        items_.resize(start_.back());
        std::vector<std::uint32_t> filled(start_.begin(), start_.end() - 1);
        forEachCell([&](std::size_t cell, std::uint32_t item) { items_[filled[cell]++] = item; });
    }

    std::span<const std::uint32_t> items(std::size_t cell) const {
        return {items_.data() + start_[cell], items_.data() + start_[cell + 1]};
    }

  private:
    std::vector<std::uint32_t> start_;  // cell c's items: [start_[c], start_[c + 1])
    std::vector<std::uint32_t> items_;
};

}  // namespace velorun
