#pragma once

#include "scenes/MenuWorldBuilder.h"

namespace velorun {

class Engine;
struct MenuWidgets;
class Resources;

// The menu scene at the 1280x720 reference size: its 3D world (MenuWorldBuilder) and its
// panels, each from its own builder: the main view, the level map and unlock dialog, the
// garage, the kit designer and its save dialog, settings and records, the free-tokens,
// reward and description dialogs and the loading screen, all wired to the MenuController.
class MenuSceneBuilder {
  public:
    static constexpr float kGarageX = MenuWorldBuilder::kGarageX;
    static constexpr float kBikeSpacing = MenuWorldBuilder::kBikeSpacing;
    static constexpr float kKitX = MenuWorldBuilder::kKitX;

    static void build(Engine& engine);

  private:
    static void fillSceneData(MenuWidgets& menu, const Resources& resources);
};

}  // namespace velorun
