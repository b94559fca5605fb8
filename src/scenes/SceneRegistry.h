#pragma once

#include <string_view>

namespace velorun {

class SceneCatalog;

// Every scene of the game by build index and name.
class SceneRegistry {
  public:
    static constexpr std::string_view kMenu = "Menu";
    static constexpr int kMenuIndex = 0;
    static constexpr std::string_view kFirstScene = kMenu;

    static void registerAll(SceneCatalog& catalog);
};

}  // namespace velorun
