/*
 * Assembles the two reward window sets in code, one for each screen shape, both under the
 * controller's object. buildSet makes a canvas with a RewardCanvas and a full-size backdrop, then
 * has buildWindow add one card for each row of kWindows. Each card carries a RewardPanel, and its
 * three buttons are bound to that panel by operation name, so a press goes from button to panel to
 * canvas. Both sets share the same layout code and differ in card size and reference resolution.
 */
#include "publisher/RewardWindowsBuilder.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "publisher/ButtonScaleEff.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"
#include "publisher/RewardPanel.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;

constexpr glm::vec2 kButtonSize{240, 76};
// Distance of each lower button's middle from the centre line. With buttons 240 wide they cover
// -290 to -50 and 50 to 290, which leaves 20 units at either side of the 620 wide portrait card.
constexpr float kButtonOffset = 170.0f;
constexpr float kButtonY = 80.0f;

struct WindowText {
    std::string_view name;
    int kind;
    const char* title;
    const char* body;
};

constexpr std::array<WindowText, 3> kWindows{{
    {RewardWindowsBuilder::kFreeReward, RewardCanvas::kTokenWindow, "免费金币  Free tokens",
     "观看视频领取 1000 金币\nWatch a video for 1000 tokens"},
    {RewardWindowsBuilder::kUnlockReward, RewardCanvas::kLevelWindow, "解锁关卡  Unlock stages",
     "观看视频解锁全部关卡\nWatch a video to open every stage"},
    {RewardWindowsBuilder::kBikeReward, RewardCanvas::kBikeWindow, "解锁车辆  Unlock a bike",
     "观看视频试骑新车\nWatch a video to try a new bike"},
}};

// Centred on its own middle so the claim button pulses in place.
UiPlacement pulsePlace(float x) {
    UiPlacement p;
    p.anchorMin = p.anchorMax = {0.5f, 0.0f};
    p.anchoredPosition = {x, kButtonY};
    p.sizeDelta = kButtonSize;
    return p;
}

void setLabelSize(UiButton& button, int size) {
    // A button without a text child keeps its look; nothing is reported.
    if (auto* label = button.gameObject().getComponentInChildren<UiText>())
        label->setFontSize(size);
}

GameObject& buildWindow(UiBuilder& ui, GameObject& parent, const WindowText& w, glm::vec2 size) {
    UiImage& card =
        ui.panel(std::string(w.name), parent, UiPlacement::centered({0, 0}, size), UiTheme::kPaper);
    GameObject& window = card.gameObject();
    // Added before the buttons because their bindings need the panel as target.
    auto& panel = window.addComponent<RewardPanel>();
    panel.panelState = w.kind;
    UiImage& ribbon =
        ui.panel("Ribbon", window, UiPlacement::at(A::UpperCenter, {0, -16}, {size.x - 40, 70}),
                 UiTheme::kRibbon);
    ui.text("Title", ribbon.gameObject(), UiPlacement::fill(), w.title, UiTheme::kReadoutSize);
    UiText& body = ui.text("Body", window, UiPlacement::stretch(40, 150, 40, 110), w.body,
                           UiTheme::kButtonSize, A::MiddleCenter, UiTheme::kPaperInk);
    body.setWrap(true);
    UiButton& claim =
        ui.button("GetBtn", window, pulsePlace(-kButtonOffset), "领取 Claim", UiTheme::kVideo);
    // The operation name is plain text and must match an entry in RewardPanel::runOperation, as
    // must the two bindings below.
    claim.onClick().addBinding(panel, "GetReward");
    setLabelSize(claim, UiTheme::kLineSize);
    claim.gameObject().addComponent<ButtonScaleEff>();
    UiButton& twice =
        ui.button("DoubleBtn", window, pulsePlace(kButtonOffset), "双倍 Double", UiTheme::kGo);
    twice.onClick().addBinding(panel, "DoubleReward");
    setLabelSize(twice, UiTheme::kLineSize);
    // Named by RewardPanel's own constant, because the panel searches for a child of that name
    // when its closeBtn is not set.
    UiButton& close =
        ui.button(RewardPanel::kCloseButton, window,
                  UiPlacement::at(A::UpperRight, {24, 24}, glm::vec2(UiTheme::kTouchMin)), "X",
                  UiTheme::kDimMark);
    close.onClick().addBinding(panel, "Close");
    return window;
}

}  // namespace

RewardCanvas& RewardWindowsBuilder::buildSet(World& world, GameObject& parent, const char* name,
                                             bool portrait) {
    UiBuilder ui(world);
    Canvas& canvas = UiTheme::canvas(ui, name, kSortOrder, &parent);
    // The landscape set keeps the resolution that UiTheme::canvas gave it.
    if (portrait) canvas.setReferenceResolution({720.0f, 1280.0f});
    GameObject& root = canvas.gameObject();
    auto& set = root.addComponent<RewardCanvas>();
    ui.panel(RewardCanvas::kBackdrop, root, UiPlacement::fill(), UiTheme::kModalScrim);
    const glm::vec2 size = portrait ? glm::vec2{620, 560} : glm::vec2{720, 460};
    // rewardPanels ends up in the order of kWindows.
    for (const WindowText& w : kWindows)
        set.rewardPanels.push_back(&buildWindow(ui, root, w, size));
    return set;
}

void RewardWindowsBuilder::build(World& world, GameObject& controllerObject) {
    buildSet(world, controllerObject, RewardController::kPortraitCanvas, true);
    buildSet(world, controllerObject, RewardController::kLandscapeCanvas, false);
}

}  // namespace velorun
