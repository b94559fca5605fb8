#pragma once

namespace velorun {

class Component;
class GameObject;
class UiBuilder;
struct RaceScreens;

// The race's end panels: the stage card (result, awards, prize, retry, menu, share, next and
// their rewarded versions, the unlock offer over it and the publisher's bike claim beside it)
// and the cards of Endless and Survival. The buttons call `race`; the widgets the race writes
// go into `hud`.
class RaceEndPanels {
  public:
    static constexpr int kRetryBonus = 500;
    static constexpr int kNextBonus = 1000;

    static void build(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                      int lang);

  private:
    static void buildStageCard(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                               int lang);
    static void buildClaimPanel(UiBuilder& ui, GameObject& canvas, GameObject& endCard, int lang);
    static void buildEndless(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                             int lang);
    static void buildSurvival(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                              int lang);
    static GameObject& openEndedPanel(UiBuilder& ui, GameObject& canvas, Component& race,
                                      const char* name, int lang);
};

}  // namespace velorun
