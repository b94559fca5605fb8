#pragma once

#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSprite.h"

namespace velorun {

// A sprite (or a plain colour without one) stretched over the rectangle.
// Filled images show only the fillAmount part: a bar from one side, or a
// pie swept around the centre.
class UiImage : public ComponentOf<UiImage, UiGraphic> {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal reads Right (else Left), Vertical
    // reads Top (else Bottom), Radial360 starts pointing at the named side.
    enum class FillOrigin { Bottom, Right, Top, Left };

    const UiSprite& sprite() const { return sprite_; }
    void setSprite(UiSprite sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool cw) { fillClockwise_ = cw; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not a number counts as 0.
    void setFillAmount(float amount);
    // Keeps the sprite's shape, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void paint(UiPaintContext& context, const UiLayout& layout) override;

  private:
    void paintBar(UiPaintContext& context, const UiLayout& layout, glm::vec2 min, glm::vec2 max,
                  glm::u8vec4 color) const;
    void paintRadial(UiPaintContext& context, const UiLayout& layout, glm::vec2 min, glm::vec2 max,
                     glm::u8vec4 color) const;
    void fitAspect(glm::vec2& min, glm::vec2& max) const;

    UiSprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace velorun
