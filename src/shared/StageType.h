#pragma once

#include <string_view>

namespace velorun {

// The text of a level's "Type" element; anything unknown is a plain stage.
enum class StageType {
    Plain,
    Endless,
    Survival,
    Peloton,
    Specs,
    SpecsMount,
    EscapedMount,
    EscapedMountCars,
    Energy,
    Yinkana,
};

}  // namespace velorun
