#include "art/IconImages.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace velorun {

namespace {
constexpr float kButtonInset = 0.35f;  // of the icon's size, before and after it
}

UiImage& IconImages::image(UiBuilder& ui, std::string name, GameObject& parent,
                           IconTexture::Icon icon, const UiPlacement& place,
                           const glm::vec4& colour) {
    Resources& resources = parent.world().engine().resources();
    UiImage& image = ui.image(std::move(name), parent, place,
                              UiSprite{IconTexture::get(resources, icon)}, colour);
    image.setPreserveAspect(true);
    // A picture on a control: the control takes the press.
    image.setRaycastTarget(false);
    return image;
}

UiImage& IconImages::onButton(UiBuilder& ui, UiButton& button, IconTexture::Icon icon, float size) {
    GameObject& o = button.gameObject();
    const float inset = size * kButtonInset;
    UiText* label = o.getComponentInChildren<UiText>(true);
    // In the label's colour, so it reads on light and dark buttons alike.
    UiImage& image = IconImages::image(
        ui, "Icon", o, icon, UiPlacement::at(UiAlignment::MiddleLeft, {inset, 0}, {size, size}),
        label ? label->color() : kWhite);
    // The label keeps its centring in what is left right of the icon.
    if (label) {
        if (auto* rect = label->gameObject().getComponent<UiRect>()) {
            rect->place(UiPlacement::stretch(size + inset, 0, inset, 0));
        }
    }
    return image;
}

}  // namespace velorun
