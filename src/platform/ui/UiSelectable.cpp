/*
 * Keeps a control's press state and turns it into a tint on a graphic. The look is never stored:
 * currentTint works it out from the interactable flag, the press count and the pointer flag. Code
 * that changes one of these calls applyTransition afterwards, so the graphic follows.
 */
#include "platform/ui/UiSelectable.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiGraphic.h"

namespace velorun {

void UiSelectable::setInteractable(bool on) {
    interactable_ = on;
    // Forgets a press in progress, so a control switched off while held does not look pressed when
    // switched on again.
    if (!on) {
        pressCount_ = 0;
        pointerInside_ = false;
    }
    applyTransition();
}

bool UiSelectable::usable() const {
    return interactable_ && isActiveAndEnabled();
}

void UiSelectable::setTints(const glm::vec4& normal, const glm::vec4& pressed,
                            const glm::vec4& disabled) {
    normalTint_ = normal;
    pressedTint_ = pressed;
    disabledTint_ = disabled;
    applyTransition();
}

void UiSelectable::setTargetGraphic(const UiGraphic* graphic) {
    targetGraphic_ = graphic ? graphic->handle() : Handle{};
    applyTransition();
}

UiGraphic* UiSelectable::targetGraphic() const {
    // The fallback is for an unset handle; a set one that does not resolve to a graphic gives
    // null.
    if (targetGraphic_.valid()) {
        return dynamic_cast<UiGraphic*>(world().resolveComponent(targetGraphic_));
    }
    return gameObject().getComponent<UiGraphic>();
}

glm::vec4 UiSelectable::currentTint() const {
    if (!interactable_) return disabledTint_;
    return showsPressed() ? pressedTint_ : normalTint_;
}

void UiSelectable::applyTransition() {
    if (UiGraphic* g = targetGraphic()) g->setStateTint(currentTint());
}

void UiSelectable::pointerDown(glm::vec2) {
    ++pressCount_;
    pointerInside_ = true;
    applyTransition();
}

void UiSelectable::pointerDrag(glm::vec2) {}

void UiSelectable::pointerUp() {
    // A release can arrive after disabling has zeroed the count, which must not go negative.
    if (pressCount_ > 0) --pressCount_;
    applyTransition();
}

void UiSelectable::setPointerInside(bool inside) {
    if (inside == pointerInside_) return;
    pointerInside_ = inside;
    applyTransition();
}

void UiSelectable::onDisable() {
    pressCount_ = 0;
    pointerInside_ = false;
    applyTransition();
}

Handle UiSelectable::remapped(const CloneMap& map, Handle h) const {
    Component* original = world().resolveComponent(h);
    // A handle that resolves to nothing is kept as it is.
    if (!original) return h;
    return map.mapComponent(original)->handle();
}

void UiSelectable::remap(const CloneMap& map) {
    targetGraphic_ = remapped(map, targetGraphic_);
}

}  // namespace velorun
