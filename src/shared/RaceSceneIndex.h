#pragma once

#include "shared/LevelNumber.h"

namespace velorun {

// Which race scene hosts a level: the menu and a finished race load it by this index.
class RaceSceneIndex {
  public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 3;

    // The race scene of a level, or 0 for a level no scene hosts.
    static constexpr int forLevel(int level) {
        if ((level >= 1 && level <= 10) || LevelNumber::isOpenEnded(level)) return 1;
        if ((level >= 11 && level <= 14) || (level >= 16 && level <= 21)) return 2;
        if (level == 15 || level == 22) return 3;
        return 0;
    }
};

}  // namespace velorun
