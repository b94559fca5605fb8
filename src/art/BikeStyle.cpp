/*
 * Holds the table of bike proportions and looks up a row by bike number, with validNumber keeping
 * the index in range.
 */
#include "art/BikeStyle.h"

#include <array>

#include "art/BikeModel.h"
#include "art/Palette.h"

namespace velorun {

namespace {

// Values are matched to the BikeStyle fields by position, so a new field must be added at the same
// place in each row. Too few rows would still compile and leave a null name.
const std::array<BikeStyle, BikeModel::bikeCount> kStyles = {{
    {"Classic", 0.017f, 0.0105f, false, 0.56f, 0.56f, 0.50f, 16, 0.016f, BikeStyle::RimLook::Metal,
     false, false, false, true, true, Palette::saddleBrown},
    {"Alloy", 0.024f, 0.0125f, false, 0.50f, 0.50f, 0.49f, 14, 0.026f, BikeStyle::RimLook::Dark,
     false, false, false, false, true, Palette::dark},
    {"Aero", 0.02f, 0.011f, true, 0.52f, 0.38f, 0.48f, 12, 0.06f, BikeStyle::RimLook::Accent, false,
     false, false, false, true, Palette::dark},
    {"Climber", 0.016f, 0.0095f, false, 0.47f, 0.47f, 0.50f, 12, 0.024f, BikeStyle::RimLook::Dark,
     false, false, false, false, true, Palette::dark},
    {"Time trial", 0.022f, 0.011f, true, 0.52f, 0.33f, 0.45f, 0, 0.05f, BikeStyle::RimLook::Dark,
     true, true, true, false, false, Palette::dark},
}};

}  // namespace

const BikeStyle& BikeStyle::of(int number) {
    return kStyles[BikeModel::validNumber(number) - 1];
}

}  // namespace velorun
