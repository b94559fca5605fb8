#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "menu/MenuTexts.h"
#include "platform/ui/UiAlignment.h"
#include "platform/ui/UiBuilder.h"
#include "shared/UiTheme.h"

namespace velorun {

class Engine;
class GameObject;
class MenuController;
struct MenuWidgets;
class UiButton;
class UiText;
class World;
struct UiPlacement;

// What every panel builder of the menu scene shares: the UI builder, the controller the
// widgets are handed to, the canvas, and the few helpers that give the menu's widgets
// their common behaviour (the click sound, the caption that follows the language, the
// phone's back button).
struct MenuUiContext {
    using L = MenuTexts::Label;
    using A = UiAlignment;

    static constexpr float kPlayIcon = 34.0f;
    static constexpr int kMapSlots = 22;
    // Entries of the controller's text list: the description, the pattern numbers and the kit.
    static constexpr std::size_t kDescriptionTitle = 0;
    static constexpr std::size_t kDescriptionBody = 1;
    static constexpr std::size_t kDescriptionYes = 2;
    static constexpr std::size_t kMaillotNumber = 3;
    static constexpr std::size_t kCuloteNumber = 4;
    static constexpr std::size_t kMaillotTitle = 5;
    static constexpr std::size_t kCuloteTitle = 6;
    static constexpr std::size_t kMaillot1Caption = 7;
    static constexpr std::size_t kCulote1Caption = 9;
    static constexpr std::size_t kTextEntries = 11;

    Engine& engine;
    UiBuilder ui;
    MenuController& controller;  // the buttons' operations
    MenuWidgets& menu;
    GameObject& canvas;
    UiButton* help = nullptr;  // opens the game description

    // A button that plays the click and calls the controller.
    UiButton& button(const std::string& name, GameObject& parent, const UiPlacement& place,
                     std::string_view label, const char* op, const glm::vec4& color,
                     L caption = L::Count);
    UiText& text(const std::string& name, GameObject& parent, const UiPlacement& place,
                 std::string_view value, int size, A align = A::MiddleCenter,
                 const glm::vec4& color = UiTheme::kText);
    static UiText* label(UiButton& b);
    void caption(UiText& t, L id);
    // A pop-up over the whole canvas, behind its darker scrim, and its card in the middle.
    GameObject& dialog(const std::string& name);
    GameObject& dialogCard(GameObject& dialog, glm::vec2 size);
    // The panel's way back, bottom left (or right, where a card needs the left).
    GameObject& back(GameObject& parent, const char* op, bool right = false);
    // The phone's back button presses this one while it shows.
    static UiButton& backKey(UiButton& b, int layer);
    // A button that shows or hides a panel without the controller.
    static void showOnClick(UiButton& button, World& world, GameObject& panel, bool on);
};

}  // namespace velorun
