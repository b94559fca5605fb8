#pragma once

#include <vector>

namespace velorun {

class Resources;

// Which tour levels the menu may offer: those whose entry of the level file, on the route
// of their race scene, can make a race. Each refused level says why in one error line.
class LevelOffers {
  public:
    // Level numbers (1-22) that cannot make a race.
    static std::vector<int> refused(const Resources& resources);
};

}  // namespace velorun
