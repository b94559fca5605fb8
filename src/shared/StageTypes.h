/*
 * Declares stateless conversions between a stage type, its level text and the game mode it is
 * played in.
 */
#pragma once

#include <string_view>

#include "shared/GameMode.h"
#include "shared/StageType.h"

namespace velorun {

class StageTypes {
  public:
    static StageType fromText(std::string_view text);
    static std::string_view text(StageType type);
    static GameMode gameMode(StageType type);
};

}  // namespace velorun
