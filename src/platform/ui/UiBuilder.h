#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/ui/UiAlignment.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiSprite.h"

namespace velorun {

class Canvas;
class EventSystem;
class GameObject;
class UiButton;
class UiImage;
class UiRect;
class UiSlider;
class UiText;
class UiToggle;
class World;

// Builds widget trees for scene code in a line per widget:
//     UiBuilder ui(world);
//     Canvas& canvas = ui.canvas("HUD");
//     UiImage& panel = ui.panel("PausePanel", canvas.gameObject(), UiPlacement::fill());
//     UiText& title = ui.text("Title", panel.gameObject(),
//                             UiPlacement::at(UiAlignment::UpperCenter, {0, -40}, {600, 80}),
//                             "PAUSE", 48);
//     UiButton& resume = ui.button("Resume", panel.gameObject(),
//                                  UiPlacement::centered({0, 0}, {300, 90}), "RESUME");
//     resume.onClick().addBinding(controller, "Resume");
// Each widget is a child object with a UiRect placed as given; buttons carry
// their label in a child "Text".
class UiBuilder {
  public:
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kPanelColor{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr glm::vec4 kButtonColor{0.95f, 0.95f, 0.95f, 1.0f};
    static constexpr glm::vec4 kLabelColor{0.1f, 0.1f, 0.1f, 1.0f};
    static constexpr glm::vec4 kTrackColor{0.25f, 0.25f, 0.25f, 0.8f};
    static constexpr glm::vec4 kFillColor{0.3f, 0.75f, 0.3f, 1.0f};
    static constexpr int kLabelSize = 28;

    explicit UiBuilder(World& world) : world_(&world) {}

    // A canvas with the 1280x720 reference size (at the root unless a parent is given).
    Canvas& canvas(std::string name, int sortOrder = 0, GameObject* parent = nullptr);
    // The scene's event system, created when there is none yet.
    EventSystem& eventSystem();

    // A rectangle without a look, to group and place children.
    UiRect& node(std::string name, GameObject& parent, const UiPlacement& place);
    // A plain-colour rectangle.
    UiImage& panel(std::string name, GameObject& parent, const UiPlacement& place,
                   const glm::vec4& color = kPanelColor);
    UiImage& image(std::string name, GameObject& parent, const UiPlacement& place, UiSprite sprite,
                   const glm::vec4& color = kWhite);
    UiText& text(std::string name, GameObject& parent, const UiPlacement& place,
                 std::string_view text, int fontSize = kLabelSize,
                 UiAlignment alignment = UiAlignment::MiddleCenter,
                 const glm::vec4& color = kWhite);
    // A plain-colour button with a centred label in a child "Text" (no label when empty).
    UiButton& button(std::string name, GameObject& parent, const UiPlacement& place,
                     std::string_view label, const glm::vec4& color = kButtonColor);
    // A horizontal slider: "Background", "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
    UiSlider& slider(std::string name, GameObject& parent, const UiPlacement& place, float min,
                     float max, float value);
    // A box with a checkmark on the left and the label right of it.
    UiToggle& toggle(std::string name, GameObject& parent, const UiPlacement& place,
                     std::string_view label, bool isOn);

  private:
    GameObject& child(std::string name, GameObject& parent, const UiPlacement& place);

    World* world_;
};

}  // namespace velorun
