#pragma once

namespace velorun {

class Component;
class GameObject;
struct RaceScreens;
class UiBuilder;
class UiButton;
class UiImage;
class UiText;

// The offer to unlock the next level, over the end panel. Its shape is what the offer code
// reads by child position:
//   unlockGoldText (price line)   child 0: pay button; its child 0 an image, child 1 the price
//   unlockAdText (video line)     child 0: watch button
//   parent of the video line      child 3: token box; its child 0 the player's tokens
// Child 2 of that parent is the close button.
class UnlockOfferPanel {
  public:
    static constexpr int kLineSize = 30;

    // The widgets the offer sets, found by position; any of them null when the scene lacks it.
    struct Parts {
        UiButton* pay = nullptr;
        UiImage* payImage = nullptr;
        UiText* payPrice = nullptr;
        UiButton* watch = nullptr;
        UiText* tokens = nullptr;
    };

    // Builds the hidden offer under `parent`: its buttons call `race`, its panel and lines go
    // into `hud`.
    static GameObject& build(UiBuilder& ui, GameObject& parent, Component& race, RaceScreens& hud,
                             int lang = 0);
    static Parts find(const RaceScreens& hud);
};

}  // namespace velorun
