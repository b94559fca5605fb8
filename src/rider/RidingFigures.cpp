/*
 * Looks up a bike's base speed, acceleration and turn rate by index and raises each by a fixed
 * step per upgrade level.
 */
#include "rider/RidingFigures.h"

#include <array>

namespace velorun {

namespace {
constexpr std::array<RidingFigures::Base, 5> kCatalogue{{
    {10.0f, 1.0f, 41.0f},
    {11.0f, 1.4f, 44.0f},
    {12.0f, 1.8f, 47.0f},
    {13.0f, 2.2f, 50.0f},
    {14.0f, 2.6f, 55.0f},
}};
constexpr RidingFigures::Base kFallback{10.0f, 0.1f, 40.0f};
}  // namespace

RidingFigures::Base RidingFigures::base(int bikeIndex) {
    if (bikeIndex < 0 || bikeIndex >= static_cast<int>(kCatalogue.size())) return kFallback;
    return kCatalogue[static_cast<std::size_t>(bikeIndex)];
}

RidingFigures::Figures RidingFigures::figures(int bikeIndex, Upgrades levels) {
    Base b = base(bikeIndex);
    // Levels are used as given, with no upper bound: bike index 2 with speed level 3 gets 12 +
    // 0.25 * 3 = 12.75.
    return {b.speed + kSpeedPerLevel * static_cast<float>(levels.speed),
            b.acceleration + kAccelPerLevel * static_cast<float>(levels.accel),
            b.turnRate + kTurnPerLevel * static_cast<float>(levels.turn)};
}

}  // namespace velorun
