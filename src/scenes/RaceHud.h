#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/ui/UiBuilder.h"
#include "race/RaceScreens.h"
#include "shared/UiTheme.h"

namespace velorun {

class AssetsAhead;
class Component;
class CyclistController;
class GameObject;
class Resources;
class UiButton;
class UiText;
class World;

// The race scene's screens at the 1280x720 reference size: the pre-race panel, the countdown,
// the in-race display and controls, the pause panel and the end panels (RaceEndPanels). The
// widgets the race controller writes come back in RaceScreens; the rider's read-outs go to the
// rider. The start, pause and resume buttons call the controller, the touch controls the rider.
class RaceHud {
  public:
    static constexpr int kTitleSize = 56;
    static constexpr int kReadoutSize = 34;
    static constexpr int kLineSize = 26;

    // The sizes the race's panels share; their colours are the theme's.
    static constexpr float kOutlineWidth = 3.0f;
    static constexpr glm::vec2 kButton{260.0f, 84.0f};

    // `race` is the component the buttons call.
    static RaceScreens build(World& world, Component& race, CyclistController& rider);
    // Asks for the icons build() shows to be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead);

    static UiPlacement at(UiAlignment anchor, glm::vec2 position, glm::vec2 size) {
        return UiPlacement::at(anchor, position, size);
    }
    // A caption that may run long in some languages: shrunk to fit, never broken.
    static void fitOneLine(UiText& t, int largest);
    // A button whose label is shrunk to one line; found on built-but-hidden panels too.
    static UiButton& labelledButton(UiBuilder& ui, const char* name, GameObject& parent,
                                    const UiPlacement& place, std::string_view label,
                                    const glm::vec4& color = UiTheme::kLight);
    // Children 0 to 2 the award marks, child 3 the cup; lit marks turn white.
    static GameObject& awardMarks(UiBuilder& ui, GameObject& parent, const char* name, float y);

  private:
    // Every caption is in the player's language (profile "Lang").
    static void buildPrePanel(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                              int lang);
    static void buildRaceDisplay(UiBuilder& ui, GameObject& canvas, Component& race,
                                 RaceScreens& hud, CyclistController& rider, int lang);
    static void buildControls(UiBuilder& ui, GameObject& display, RaceScreens& hud,
                              CyclistController& rider, int lang);
    static void buildCountDown(UiBuilder& ui, GameObject& canvas, RaceScreens& hud, int lang);
    static void buildPausePanel(UiBuilder& ui, GameObject& canvas, Component& race,
                                RaceScreens& hud, int lang);
    // Where the saved certificate went, shown for a few seconds.
    static void buildShareToast(UiBuilder& ui, GameObject& canvas, int lang);
    static constexpr int kToastFontSize = 26;
    static constexpr int kArrowSize = 64;
};

}  // namespace velorun
