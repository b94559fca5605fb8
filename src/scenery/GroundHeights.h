#pragma once

#include <optional>

namespace velorun {

// Where the ground is under or over a point, for standing things on it. Where the ground
// overlaps itself (a road crossing under another), the height nearest the reference height
// wins.
class GroundHeights {
  public:
    virtual ~GroundHeights() = default;

    virtual bool empty() const = 0;
    // The ground height at (x, z); nullopt off the ground.
    virtual std::optional<float> heightAt(float x, float z, float nearY) const = 0;
};

}  // namespace velorun
