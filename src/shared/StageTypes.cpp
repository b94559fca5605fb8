/*
 * Translates between the text of a stage type and its enum value by scanning one small table in
 * both directions, and maps a type to the game mode it is played in. Plain has no row, which is
 * why a failed text lookup falls back to it.
 */
#include "shared/StageTypes.h"

#include <array>
#include <utility>

namespace velorun {

namespace {
constexpr std::array<std::pair<std::string_view, StageType>, 9> kNames{{
    {"Endless", StageType::Endless},
    {"Survival", StageType::Survival},
    {"Peloton", StageType::Peloton},
    {"Specs", StageType::Specs},
    {"SpecsMount", StageType::SpecsMount},
    {"EscapedMount", StageType::EscapedMount},
    {"EscapedMountCars", StageType::EscapedMountCars},
    {"Energy", StageType::Energy},
    {"Yinkana", StageType::Yinkana},
}};
}  // namespace

StageType StageTypes::fromText(std::string_view text) {
    for (const auto& [name, type] : kNames) {
        if (name == text) return type;
    }
    return StageType::Plain;
}

std::string_view StageTypes::text(StageType type) {
    for (const auto& [name, t] : kNames) {
        if (t == type) return name;
    }
    return "";
}

// Peloton, EscapedMountCars and Yinkana have no case and share PlainMode with Plain; a new type
// does the same until it gets one.
GameMode StageTypes::gameMode(StageType type) {
    switch (type) {
        case StageType::Endless:
            return EndlessMode;
        case StageType::Specs:
        case StageType::SpecsMount:
        case StageType::EscapedMount:
            return SpecsMode;
        case StageType::Survival:
            return SurvivalMode;
        case StageType::Energy:
            return EnergyMode;
        default:
            return PlainMode;
    }
}

}  // namespace velorun
