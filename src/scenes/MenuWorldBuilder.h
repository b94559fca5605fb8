#pragma once

#include "population/RivalBakes.h"

namespace velorun {

class Engine;
class GameObject;
struct MenuWidgets;

// The menu's 3D world: a sunny roadside with the player's rider and bike and riders on a
// training loop behind the main view, the garage with the five bikes, the fitting stage where
// the kit is designed, and the camera's viewpoints over each.
class MenuWorldBuilder {
  public:
    static constexpr float kGarageX = 60.0f;  // the garage stands apart from the main view
    static constexpr float kBikeSpacing = 2.4f;
    static constexpr float kKitX = -60.0f;  // and the fitting stage on the other side

    // The village riders' bakes are filled on workers while the rest of the menu is built:
    // finish() them before the world wakes.
    [[nodiscard]] static RivalBakes buildWorld(Engine& engine, MenuWidgets& menu);
    static void buildGarage(Engine& engine, MenuWidgets& menu);
    static void buildKitStage(Engine& engine, MenuWidgets& menu);
    static void buildViewpoints(Engine& engine, MenuWidgets& menu);

  private:
    // The player's rider in his kit, over every bike (MenuWidgets::riderBikes).
    static GameObject& playerCyclist(Engine& engine, MenuWidgets& menu, GameObject* parent);
    static void buildPond(Engine& engine, GameObject& zone);
    static void markBike(GameObject& bike, int number);
    static RivalBakes buildVillageRiders(Engine& engine, GameObject& zone);
};

}  // namespace velorun
