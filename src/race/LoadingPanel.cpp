/*
 * Builds a hidden cover panel and animates its dots while it is enabled, stepping on unscaled
 * time.
 */
#include "race/LoadingPanel.h"

#include <glm/glm.hpp>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiText.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {
constexpr std::string_view kDots = "...";
}  // namespace

GameObject& LoadingPanel::build(UiBuilder& ui, GameObject& canvas) {
    GameObject& panel =
        ui.panel("LoadingPanel", canvas, UiPlacement::fill(), UiTheme::kCover).gameObject();
    panel.addComponent<LoadingPanel>();
    // The text ignores raycasts, leaving the touches to the panel behind it.
    ui.text("Text", panel, UiPlacement::fill(), kDots, kTextSize).setRaycastTarget(false);
    panel.setActive(false);
    return panel;
}

void LoadingPanel::onEnable() {
    // Each showing starts afresh with three dots and a full interval.
    shownFor_ = 0.0f;
    dots_ = kMaxDots;
    showDots();
}

void LoadingPanel::update() {
    shownFor_ += time().unscaledDeltaTime();
    if (shownFor_ < kDotSeconds) return;
    // The surplus is dropped, so one long frame advances the dots by a single step.
    shownFor_ = 0.0f;
    // Cycles 3, 1, 2, 3: from 3 the remainder is 0 and gives 1, so the label never goes blank.
    dots_ = dots_ % kMaxDots + 1;
    showDots();
}

UiText* LoadingPanel::label() const {
    return gameObject().getComponentInChildren<UiText>(true);
}

void LoadingPanel::showDots() {
    if (UiText* text = label()) text->setText(kDots.substr(0, static_cast<std::size_t>(dots_)));
}

}  // namespace velorun
