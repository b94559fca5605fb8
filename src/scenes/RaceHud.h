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
    static void buildPrePanel(UiBuilder& ui, GameObject& canvas, GameController& race);
    static void buildRaceDisplay(UiBuilder& ui, GameObject& canvas, GameController& race,
                                 CyclistController& rider);
    static void buildControls(UiBuilder& ui, GameObject& display, GameController& race,
                              CyclistController& rider);
    static void buildCountDown(UiBuilder& ui, GameObject& canvas, GameController& race);
    static void buildPausePanel(UiBuilder& ui, GameObject& canvas, GameController& race);
    static void buildEndPanels(UiBuilder& ui, GameObject& canvas, GameController& race);
    static void buildClaimPanel(UiBuilder& ui, GameObject& canvas, GameObject& endCard);
    static GameObject& openEndedPanel(UiBuilder& ui, GameObject& canvas, GameController& race,
                                      const char* name);
    // Where the saved certificate went, shown for a few seconds.
    static void buildShareToast(UiBuilder& ui, GameObject& canvas);
    static constexpr int kToastFontSize = 26;
    static GameObject& awardMarks(UiBuilder& ui, GameObject& parent, const char* name, float y);
};

}  // namespace velorun
