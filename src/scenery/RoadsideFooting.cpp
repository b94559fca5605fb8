#include "scenery/RoadsideFooting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "scenery/GroundHeights.h"

namespace velorun {

namespace {

struct Footing {
    float clearance;   // from the road's centre line
    float radius;      // kept free around it
    float slopeLimit;  // largest drop across the footprint
};

// Road half width 4.5 and a gravel shoulder out to 6: people stand just beyond it, buildings
// further back.
constexpr std::array<Footing, ElementosAleatorios::kCategoryCount> kFooting = {{
    {9.5f, 5.4f, 3.5f},                                    // houses
    {8.0f, 3.2f, 2.5f},                                    // billboards
    {7.0f, 2.2f, 1.0f},                                    // parked cars
    {6.2f, 0.4f, std::numeric_limits<float>::infinity()},  // people
    {7.5f, 1.5f, std::numeric_limits<float>::infinity()},  // trees
    {9.0f, 4.0f, 2.5f},                                    // bungalows
    {8.0f, 1.9f, 1.5f},                                    // tents
}};
constexpr float kFootprintShare = 0.7f;  // of the radius, where a footprint is sampled
constexpr float kNoGroundDrop = 0.1f;    // without a ground mesh things stand just below the road

const Footing& footingOf(RoadsideFooting::Category c) {
    return kFooting[static_cast<std::size_t>(c)];
}

}  // namespace

float RoadsideFooting::clearance(Category c) {
    return footingOf(c).clearance;
}

float RoadsideFooting::radius(Category c) {
    return footingOf(c).radius;
}

bool RoadsideFooting::groundUnder(const GroundHeights* ground, Category category,
                                  const RoadsidePath::Frame& frame, glm::vec3& at) {
    if (!ground || ground->empty()) {
        at.y = frame.position.y - kNoGroundDrop;
        return true;
    }
    const Footing& footing = footingOf(category);
    const float reach = footing.radius * kFootprintShare;
    const std::array<glm::vec3, 5> offsets = {glm::vec3(0.0f), frame.forward * reach,
                                              -frame.forward * reach, frame.right * reach,
                                              -frame.right * reach};
    const bool footprint = std::isfinite(footing.slopeLimit);
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (std::size_t k = 0; k < (footprint ? offsets.size() : 1); ++k) {
        const auto h = ground->heightAt(at.x + offsets[k].x, at.z + offsets[k].z, frame.position.y);
        if (!h) return false;
        low = std::min(low, *h);
        high = std::max(high, *h);
    }
    if (high - low > footing.slopeLimit) return false;
    at.y = low;
    return true;
}

}  // namespace velorun
