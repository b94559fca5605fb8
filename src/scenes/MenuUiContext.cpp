/*
 * Wraps UiBuilder so that menu widgets come out with shared styling and wiring. Buttons bind the
 * controller's operations by name, and captioned texts are also recorded in menu.captions with
 * their label id. Back buttons build on button() and then gain a UiBackKey, while showOnClick()
 * bypasses the controller and toggles a panel directly.
 */
#include "scenes/MenuUiContext.h"

#include "menu/MenuController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiText.h"

namespace velorun {

namespace {
constexpr glm::vec2 kBackAt{40.0f, 30.0f};  // from the lower left
constexpr glm::vec2 kBackSize{220.0f, UiTheme::kTouchMin};
}  // namespace

GameObject& MenuUiContext::dialog(const std::string& name) {
    return ui.panel(name, canvas, UiPlacement::fill(), UiTheme::kModalScrim).gameObject();
}

GameObject& MenuUiContext::dialogCard(GameObject& dialog, glm::vec2 size) {
    return ui.panel("Card", dialog, UiPlacement::at(A::MiddleCenter, {0, 0}, size), UiTheme::kCard)
        .gameObject();
}

UiButton& MenuUiContext::button(const std::string& name, GameObject& parent,
                                const UiPlacement& place, std::string_view label, const char* op,
                                const glm::vec4& color, L caption) {
    // The click sound is bound before the operation. A null op leaves a button that only clicks,
    // ready for showOnClick() or another listener. Both bindings are strings, so renaming a
    // controller operation means changing its callers here too.
    UiButton& b = ui.button(name, parent, place, label, color);
    b.onClick().addBinding(controller, "ButtonSound");
    if (op) b.onClick().addBinding(controller, op);
    if (UiText* text = b.gameObject().getComponentInChildren<UiText>()) {
        text->setFontSize(UiTheme::kButtonSize);
        text->setColor(UiTheme::kText);
        text->setFontStyle(UiText::Style::Bold);
        // L::Count stands for no caption, so such a button keeps the label it was built with and
        // is not recorded.
        if (caption != L::Count) menu.captions.emplace_back(text, static_cast<int>(caption));
    }
    return b;
}

UiText& MenuUiContext::text(const std::string& name, GameObject& parent, const UiPlacement& place,
                            std::string_view value, int size, A align, const glm::vec4& color) {
    return ui.text(name, parent, place, value, size, align, color);
}

UiText* MenuUiContext::label(UiButton& b) {
    return b.gameObject().getComponentInChildren<UiText>();
}

void MenuUiContext::caption(UiText& t, L id) {
    menu.captions.emplace_back(&t, static_cast<int>(id));
}

GameObject& MenuUiContext::back(GameObject& parent, const char* op, bool right) {
    // Offsets count from the chosen corner, so the right-hand variant negates x: {40, 30} becomes
    // {-40, 30}.
    const UiPlacement place =
        right ? UiPlacement::at(A::LowerRight, {-kBackAt.x, kBackAt.y}, kBackSize)
              : UiPlacement::at(A::LowerLeft, kBackAt, kBackSize);
    return backKey(button("Back", parent, place, "BACK", op, UiTheme::kDark, L::Back),
                   UiBackKey::kPanel)
        .gameObject();
}

UiButton& MenuUiContext::backKey(UiButton& b, int layer) {
    b.gameObject().addComponent<UiBackKey>().layer = layer;
    return b;
}

void MenuUiContext::showOnClick(UiButton& button, World& world, GameObject& panel, bool on) {
    // The listener keeps a handle and resolves it on each click, so a panel that no longer
    // resolves is skipped. The world is held as a raw pointer and must outlive the listener.
    const Handle target = panel.handle();
    World* w = &world;
    button.onClick().addListener([w, target, on] {
        if (GameObject* o = w->resolve(target)) o->setActive(on);
    });
}

}  // namespace velorun
