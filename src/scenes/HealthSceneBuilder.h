#pragma once

#include <string_view>

namespace velorun {

class Engine;

// The notice scene "health": the publisher's health advice for players, shown at every start
// before the menu.
class HealthSceneBuilder {
  public:
    static constexpr std::string_view kName = "health";
    // After the menu (0) and the race scenes (1-3).
    static constexpr int kBuildIndex = 4;

    static void build(Engine& engine);
};

}  // namespace velorun
