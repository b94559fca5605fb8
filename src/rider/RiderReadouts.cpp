/*
 * Writes the gradient and speed to their text widgets. Both go through `setText`, which leaves an
 * unchanged label alone, and SlopeDisplay decides the gradient's wording and icon.
 */
#include "rider/RiderReadouts.h"

#include <cstdio>
#include <string>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/UiText.h"
#include "rider/CyclistController.h"
#include "rider/SlopeDisplay.h"

namespace velorun {

namespace {
constexpr std::size_t kSlopeIcon = 1;
}  // namespace

void RiderReadouts::showSlope(UiText* angleText, float adjustedAngle) {
    if (!angleText) return;
    std::string label;
    SlopeDisplay::text(adjustedAngle, label);
    setText(angleText, label);
    SlopeDisplay::Icon icon = SlopeDisplay::icon(adjustedAngle);
    // Keep leaves both the text's and the icon's visibility as they were; the label above has been
    // refreshed anyway.
    if (icon == SlopeDisplay::Icon::Keep) return;
    bool visible = icon == SlopeDisplay::Icon::ShowClimb;
    angleText->gameObject().setActive(visible);
    Transform* parent = angleText->gameObject().transform().parent();
    // The icon is found by position, as the second child of the text's parent, so reordering those
    // children breaks it.
    if (!parent || parent->childCount() <= kSlopeIcon) return;
    Transform& iconTransform = parent->child(kSlopeIcon);
    iconTransform.gameObject().setActive(visible);
    iconTransform.setLocalScale(SlopeDisplay::iconScale(icon));
}

void RiderReadouts::showSpeed(UiText* speedTxt, float speed) {
    if (!speedTxt) return;
    char buf[32];
    // Rounding to one decimal also cuts updates: 31.91 and 31.94 both give "31.9", and `setText`
    // then does nothing.
    std::snprintf(buf, sizeof buf, "%.1f",
                  static_cast<double>(speed * CyclistController::kSpeedShown));
    setText(speedTxt, buf);
}

void RiderReadouts::setText(UiText* widget, std::string_view value) {
    if (widget && widget->text() != value) widget->setText(value);
}

}  // namespace velorun
