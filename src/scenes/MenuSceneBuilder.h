#pragma once

namespace velorun {

class Engine;
class GameObject;
struct MenuWidgets;
class Resources;
class UiBuilder;

// The menu scene at the 1280x720 reference size: a sunny roadside with the player's rider
// and bike behind the main view, a garage with the five bikes, a fitting stage where the
// kit is designed, the level map, the unlock, save and free-tokens dialogs, settings,
// records, the game description and the loading screen, all wired to the MenuController.
class MenuSceneBuilder {
  public:
    static constexpr float kGarageX = 60.0f;  // the garage stands apart from the main view
    static constexpr float kBikeSpacing = 2.4f;
    static constexpr float kKitX = -60.0f;  // and the fitting stage on the other side

    static void build(Engine& engine);

  private:
    struct Context;

    // The player's rider in his kit, over every bike (MenuWidgets::riderBikes).
    static GameObject& playerCyclist(Engine& engine, MenuWidgets& menu, GameObject* parent);
    static void buildWorld(Engine& engine, MenuWidgets& menu);
    static void buildGarage(Engine& engine, MenuWidgets& menu);
    static void buildKitStage(Engine& engine, MenuWidgets& menu);
    static void buildViewpoints(Engine& engine, MenuWidgets& menu);
    static void buildMainPanel(Context& c);
    static void buildTokens(Context& c);
    static void buildLevelMap(Context& c);
    static void buildSlot(Context& c, GameObject& map, int index);
    static void buildPublisherLevels(Context& c, GameObject& parent);
    static void buildUnlockDialog(Context& c);
    static void buildExpoPanel(Context& c);
    static void buildBikeControls(Context& c, GameObject& expo);
    static GameObject& buildStat(Context& c, GameObject& card, float y, int stat);
    static void buildCustomPanel(Context& c);
    static void buildGarment(Context& c, GameObject& card, float y, bool jersey);
    static void buildPicker(Context& c, GameObject& parent);
    static void buildSaveDialog(Context& c);
    static void buildFreeTokens(Context& c);
    static void buildReward(Context& c);
    static void buildDescription(Context& c);
    static void buildSettings(Context& c);
    static void buildRecords(Context& c);
    static void buildLoading(Context& c);
    static void buildPond(Engine& engine, GameObject& zone);
    static void markBike(GameObject& bike, int number);
    static void buildVillageRiders(Engine& engine, GameObject& zone);
    static void fillSceneData(MenuWidgets& menu, const Resources& resources);
};

}  // namespace velorun
