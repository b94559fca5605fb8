#pragma once

#include <string_view>

namespace velorun {

class GameObject;
class RewardCanvas;
class World;

// Builds the reward windows under the reward controller's object: a portrait and a
// landscape set, each with the windows "FreeReward" (tokens), "UnlockReward" (every
// publisher level) and "BikeReward" (a bike), over the backdrop "RewardPanel".
class RewardWindowsBuilder {
  public:
    static constexpr std::string_view kFreeReward = "FreeReward";
    static constexpr std::string_view kUnlockReward = "UnlockReward";
    static constexpr std::string_view kBikeReward = "BikeReward";
    // Above every scene's own canvases.
    static constexpr int kSortOrder = 100;

    static void build(World& world, GameObject& controllerObject);

  private:
    static RewardCanvas& buildSet(World& world, GameObject& parent, const char* name,
                                  bool portrait);
};

}  // namespace velorun
