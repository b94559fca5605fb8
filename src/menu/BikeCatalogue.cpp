/*
 * Holds the fixed figures of the bikes and looks them up by a number that counts from 1.
 */
#include "menu/BikeCatalogue.h"

#include <array>

namespace velorun {

namespace {

// Bike n sits at index n - 1, so the order matters.
constexpr std::array<BikeCatalogue::Bike, BikeCatalogue::kBikes> kCatalogue = {{
    {"Davud UVO", 40.0f, 1.0f, 1.0f},
    {"Vuzoza Dorod", 44.0f, 1.4f, 1.4f},
    {"Viraru 19", 48.0f, 1.8f, 1.8f},
    {"Radera Durov", 52.0f, 2.2f, 2.2f},
    {"Zirav I15", 56.0f, 2.6f, 2.6f},
}};

}  // namespace

const BikeCatalogue::Bike& BikeCatalogue::bike(int n) {
    return kCatalogue[static_cast<std::size_t>(valid(n) ? n - 1 : 0)];
}

}  // namespace velorun
