#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace velorun {

class CloneMap;
class UiGraphic;

// Base of the controls the pointer works (button, slider, toggle): the
// interactable flag and the colour tints of the normal, pressed and disabled
// looks, applied to a target graphic (by default the first graphic on the
// control's own object). The EventSystem delivers the pointer calls.
class UiSelectable : public Component {
  public:
    static constexpr glm::vec4 kNormalTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Active, enabled and interactable: only then does it take the pointer.
    bool usable() const;

    const glm::vec4& normalTint() const { return normalTint_; }
    const glm::vec4& pressedTint() const { return pressedTint_; }
    const glm::vec4& disabledTint() const { return disabledTint_; }
    void setTints(const glm::vec4& normal, const glm::vec4& pressed, const glm::vec4& disabled);

    void setTargetGraphic(const UiGraphic* graphic);
    UiGraphic* targetGraphic() const;

    bool pressed() const { return pressCount_ > 0; }
    // Pressed and the pointer still over it: the pressed look.
    bool showsPressed() const { return pressCount_ > 0 && pointerInside_; }
    glm::vec4 currentTint() const;
    // Pushes the current look to the target graphic.
    virtual void applyTransition();

    // Pointer calls from the EventSystem (screen pixels).
    virtual void pointerDown(glm::vec2 screenPoint);
    virtual void pointerDrag(glm::vec2 screenPoint);
    virtual void pointerUp();
    // Released over the control it was pressed on.
    virtual void pointerClick() {}
    void setPointerInside(bool inside);

    void remap(const CloneMap& map) override;
    void onEnable() override { applyTransition(); }
    void onDisable() override;

  protected:
    // A component reference inside a copied tree points at the copy.
    Handle remapped(const CloneMap& map, Handle h) const;

  private:
    bool interactable_ = true;
    glm::vec4 normalTint_ = kNormalTint;
    glm::vec4 pressedTint_ = kPressedTint;
    glm::vec4 disabledTint_ = kDisabledTint;
    Handle targetGraphic_;
    int pressCount_ = 0;
    bool pointerInside_ = false;
};

}  // namespace velorun
