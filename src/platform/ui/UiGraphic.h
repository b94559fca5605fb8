#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/ui/UiLayout.h"

namespace velorun {

struct UiPaintContext;

// Base of the widgets that draw something (image, text). The colour is what
// game code sets; the state tint is owned by a control (a button's pressed
// look, a toggle hiding its checkmark) and multiplies it when drawn.
class UiGraphic : public Component {
  public:
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    // Whether touches can land on it (a control above it in the tree then
    // receives them).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    const glm::vec4& stateTint() const { return stateTint_; }
    void setStateTint(const glm::vec4& tint) { stateTint_ = tint; }
    float stateAlpha() const { return stateAlpha_; }
    void setStateAlpha(float alpha) { stateAlpha_ = alpha; }
    // Colour, tint and alpha together, as drawn.
    glm::vec4 drawColor() const;

    // Writes this widget into the frame's list.
    virtual void paint(UiPaintContext& context, const UiLayout& layout) = 0;

  private:
    glm::vec4 color_{1.0f};
    glm::vec4 stateTint_{1.0f};
    float stateAlpha_ = 1.0f;
    bool raycastTarget_ = true;
};

}  // namespace velorun
