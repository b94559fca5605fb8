#pragma once

namespace velorun {

class GameObject;
struct MenuUiContext;

// The garage's panel ("ExpoPanel"): the overview title and, for one bike, its card with
// the three stats and their improvements, buy, equip and video buttons.
class MenuGarageBuilder {
  public:
    static void buildExpoPanel(MenuUiContext& c);

  private:
    static void buildBikeControls(MenuUiContext& c, GameObject& expo);
    static GameObject& buildStat(MenuUiContext& c, GameObject& card, float y, int stat);
};

}  // namespace velorun
