#pragma once

namespace velorun {

class CyclistController;
class GameController;
class GameObject;
class UiBuilder;
class World;

// The race scene's screens at the 1280x720 reference size: the pre-race panel, the countdown,
// the in-race display and controls, the pause panel and the three end panels. Every widget the
// race controller and the rider read is handed to them; the start, pause and resume buttons
// call the controller, the touch controls the rider.
class RaceHud {
  public:
    static constexpr int kTitleSize = 56;
    static constexpr int kReadoutSize = 34;
    static constexpr int kLineSize = 26;

    static void build(World& world, GameController& race, CyclistController& rider);

  private:
    // Every caption is in the player's language (profile "Lang").
    static void buildPrePanel(UiBuilder& ui, GameObject& canvas, GameController& race, int lang);
    static void buildRaceDisplay(UiBuilder& ui, GameObject& canvas, GameController& race,
                                 CyclistController& rider, int lang);
    static void buildControls(UiBuilder& ui, GameObject& display, GameController& race,
                              CyclistController& rider, int lang);
    static void buildCountDown(UiBuilder& ui, GameObject& canvas, GameController& race, int lang);
    static void buildPausePanel(UiBuilder& ui, GameObject& canvas, GameController& race, int lang);
    static void buildEndPanels(UiBuilder& ui, GameObject& canvas, GameController& race, int lang);
    static void buildClaimPanel(UiBuilder& ui, GameObject& canvas, GameObject& endCard, int lang);
    static GameObject& openEndedPanel(UiBuilder& ui, GameObject& canvas, GameController& race,
                                      const char* name, int lang);
    // Where the saved certificate went, shown for a few seconds.
    static void buildShareToast(UiBuilder& ui, GameObject& canvas, int lang);
    static constexpr int kToastFontSize = 26;
    static constexpr int kArrowSize = 64;
    static GameObject& awardMarks(UiBuilder& ui, GameObject& parent, const char* name, float y);
};

}  // namespace velorun
