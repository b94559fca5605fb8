/*
 * Builds the settings panel and the records panel. In settings, toggles and buttons are bound to
 * the controller by operation name, except the ghost switch, which has its own binding, and the
 * menu keeps the parent nodes of the two toggle groups instead of the single toggles. In records,
 * one small routine makes each pair of label and value, and a table of member pointers decides
 * which menu field receives it. Texts that depend on the language or the player's results are kept
 * in fields or given a caption. Both panels are left inactive.
 */
#include "scenes/MenuSettingsBuilder.h"

#include "menu/MenuController.h"
#include "menu/MenuTexts.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiToggleGroup.h"
#include "publisher/RecordPanel.h"
#include "publisher/SettingsPanel.h"
#include "replay/GhostSwitch.h"
#include "scenes/MenuUiContext.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using L = MenuTexts::Label;
using Context = MenuUiContext;
constexpr auto at = &UiPlacement::at;
constexpr float kRow = UiTheme::kTouchMin;
// The order here is the order of the toggles on screen and of the children under the language
// node, so a name inserted in the middle shifts the index of those after it.
constexpr std::array<const char*, 9> kLanguageNames = {"English",  "Español",   "Euskara",
                                                       "Français", "Català",    "Italiano",
                                                       "Deutsch",  "Português", "中文"};

}  // namespace

// Rows on the card are placed by hand from its upper or lower edge, so a change in height at one
// row has to be checked against its neighbours.
void MenuSettingsBuilder::buildSettings(Context& c) {
    GameObject& panel =
        c.ui.panel("SettingsPanel", c.canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    panel.addComponent<SettingsPanel>();
    c.menu.settingsPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 40}, {960, 584}), UiTheme::kCard)
            .gameObject();
    // Left, clear of the publisher's buttons over the top right corner; long names shrink.
    c.menu.settingsLabel = &c.text("Title", card, at(A::UpperLeft, {40, -12}, {540, 56}),
                                   "SETTINGS", UiTheme::kHeadSize + 8, A::MiddleLeft);
    c.menu.settingsLabel->setFontStyle(UiText::Style::Bold);
    c.menu.settingsLabel->setWrap(false);
    c.menu.settingsLabel->setBestFit(true, UiTheme::kFitFloor, UiTheme::kHeadSize + 8);
    c.menu.controlLabel = &c.text("ControlLabel", card, at(A::UpperLeft, {40, -94}, {170, 40}),
                                  "CONTROL", UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
    GameObject& controls =
        c.ui.node("ToggleControl", card, at(A::UpperLeft, {220, -76}, {440, kRow})).gameObject();
    // The group makes the two modes exclusive: choosing one releases the other.
    auto& controlGroup = controls.addComponent<UiToggleGroup>();
    const char* controlNames[] = {"D PAD", "TILT"};
    for (int k = 0; k < 2; ++k) {
        // Each control toggle has a holder of its own, Mode0 or Mode1, so it lies two levels below
        // the control node. The language toggles further down lie one level below theirs.
        GameObject& holder =
            c.ui.node(std::string("Mode") + std::to_string(k), controls,
                      at(A::MiddleLeft, {static_cast<float>(k) * 230.0f, 0}, {220, kRow}))
                .gameObject();
        UiToggle& t = c.ui.toggle("Toggle", holder, at(A::MiddleLeft, {0, 0}, {220, kRow}),
                                  controlNames[k], k == 0);
        // The caption goes on the text inside the toggle, so the lookup is tested before use.
        if (UiText* name = t.gameObject().getComponentInChildren<UiText>()) {
            c.caption(*name, k == 0 ? L::DPad : L::Tilt);
        }
        // The toggle gets its starting state and its group before the controller is bound, so
        // setting it up does not call CheckControl.
        t.setGroup(&controlGroup);
        t.onValueChanged().addBinding(c.controller, "CheckControl");
    }
    // Only the parent is kept, so the current mode has to be read from the toggles under it.
    c.menu.toggleControl = &controls.transform();
    // Both captions shrink to their room in the longer languages.
    UiText& soundLabel = c.text("SoundLabel", card, at(A::UpperRight, {-190, -94}, {110, 40}),
                                "SOUND", UiTheme::kButtonSize, A::MiddleRight, UiTheme::kAccent);
    soundLabel.setBestFit(true, UiTheme::kFitFloor, UiTheme::kButtonSize);
    c.menu.controlLabel->setBestFit(true, UiTheme::kFitFloor, UiTheme::kButtonSize);
    c.caption(soundLabel, L::Sound);
    UiButton& sound = c.button("Sound", card, at(A::UpperRight, {-40, -76}, {140, kRow}), "",
                               "ChangeMute", UiTheme::kDark);
    // OFF and ON fill the same button, one over the other. The menu receives their objects, sound0
    // for OFF and sound1 for ON, so that it can show one at a time.
    UiText& off =
        c.text("Off", sound.gameObject(), UiPlacement::fill(), "OFF", UiTheme::kButtonSize);
    UiText& on = c.text("On", sound.gameObject(), UiPlacement::fill(), "ON", UiTheme::kButtonSize,
                        A::MiddleCenter, UiTheme::kGo);
    c.caption(off, L::SoundOff);
    c.caption(on, L::SoundOn);
    c.menu.sound0 = &off.gameObject();
    c.menu.sound1 = &on.gameObject();
    c.menu.languageLabel =
        &c.text("LanguageLabel", card, at(A::UpperLeft, {40, -164}, {300, 40}), "LANGUAGE",
                UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
    // Exactly two rows of toggles with a gap of 8 between them. The width of 880 holds five
    // columns: 4 * 176 + 168 = 872.
    GameObject& languages =
        c.ui.node("ToggleLanguage", card, at(A::UpperLeft, {40, -208}, {880, 2 * kRow + 8}))
            .gameObject();
    auto& languageGroup = languages.addComponent<UiToggleGroup>();
    for (int k = 0; k < 9; ++k) {
        // Five to a row: the eighth name, k = 7, goes to column 2 of the second row, at x 352.
        const glm::vec2 pos{static_cast<float>(k % 5) * 176.0f,
                            -static_cast<float>(k / 5) * (kRow + 8)};
        // The first language starts selected, until a saved choice is applied.
        UiToggle& t = c.ui.toggle(kLanguageNames[static_cast<std::size_t>(k)], languages,
                                  at(A::UpperLeft, pos, {168, kRow}),
                                  kLanguageNames[static_cast<std::size_t>(k)], k == 0);
        // A language's own name on one line, smaller when it is long.
        if (UiText* name = t.gameObject().getComponentInChildren<UiText>()) {
            name->setWrap(false);
            name->setBestFit(true, 14, UiTheme::kButtonSize - 4);
        }
        // Same order as for the controls: the group first, then the binding, so that joining the
        // group does not call ChangeLanguage.
        t.setGroup(&languageGroup);
        t.onValueChanged().addBinding(c.controller, "ChangeLanguage");
    }
    // The toggles are direct children in table order, so a toggle's position under this node
    // equals its language's index.
    c.menu.toggleLanguage = &languages.transform();
    // A row of its own under the languages, clear of the sound button and the bottom row.
    UiToggle& ghosts =
        c.ui.toggle("Ghosts", card, at(A::UpperLeft, {40, -376}, {240, kRow}), "GHOSTS", true);
    // The switch is handed the toggle itself, so no operation of the controller is named for it.
    GhostSwitch::bind(ghosts);
    if (UiText* name = ghosts.gameObject().getComponentInChildren<UiText>()) {
        name->setBestFit(true, UiTheme::kFitFloor, UiTheme::kButtonSize);
        c.caption(*name, L::Ghosts);
    }
    // The overlay's own two languages.
    UiButton& en = c.button("OverlayEnglish", card, at(A::LowerRight, {-200, 16}, {140, kRow}),
                            "EN", "ChangeEnglish", UiTheme::kSecondary);
    // The two overlay buttons start 200 and 40 from the right edge, which leaves 20 between
    // buttons of 140.
    UiButton& zh = c.button("OverlayChinese", card, at(A::LowerRight, {-40, 16}, {140, kRow}),
                            "中文", "ChangeChinese", UiTheme::kSecondary);
    (void)en;
    (void)zh;
    UiText& qualityLabel =
        c.text("QualityLabel", card, at(A::LowerLeft, {40, 34}, {230, 40}), "GRAPHICS",
               UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
    qualityLabel.setBestFit(true, UiTheme::kFitFloor, UiTheme::kButtonSize);
    c.caption(qualityLabel, L::Graphics);
    UiButton& quality = c.button("Quality", card, at(A::LowerLeft, {270, 16}, {260, kRow}), "",
                                 "ChangeQuality", UiTheme::kDark);
    // AUTO is a first value only; the menu field lets the text follow each change of quality.
    c.menu.qualityText =
        &c.text("Level", quality.gameObject(), UiPlacement::fill(), "AUTO", UiTheme::kButtonSize);
    // Quality names stay on one line and shrink to the button, so a longer word does not break in
    // two.
    c.menu.qualityText->setWrap(false);
    c.menu.qualityText->setBestFit(true, UiTheme::kFitFloor, UiTheme::kButtonSize);
    c.back(panel, "BackMenu");
    panel.setActive(false);
}

// The card is split into two columns at x 40 and 470. Each control mode has one, and the totals
// below reuse the same two positions.
void MenuSettingsBuilder::buildRecords(Context& c) {
    GameObject& panel =
        c.ui.panel("RecordPanel", c.canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    panel.addComponent<RecordPanel>();
    c.menu.recordPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 30}, {900, 420}), UiTheme::kCard)
            .gameObject();
    c.menu.scoresLabel = &c.text("Title", card, at(A::UpperCenter, {0, -16}, {800, 64}),
                                 "YOUR RECORDS", UiTheme::kHeadSize + 8);
    // One block per control mode, each with its Endless and Survival best; the totals below.
    struct Block {
        L heading;
        const char* name;
        // The four member pointers say where a block's texts go: the first two receive the row
        // labels, the last two the values.
        UiText* MenuWidgets::*endless;
        UiText* MenuWidgets::*survival;
        UiText* MenuWidgets::*meters;
        UiText* MenuWidgets::*time;
    };
    const Block blocks[] = {
        {L::DPad, "D PAD", &MenuWidgets::endlessModeLabel, &MenuWidgets::survivalModeLabel,
         &MenuWidgets::metersText, &MenuWidgets::timeText},
        {L::Tilt, "TILT", &MenuWidgets::endlessModeLabel2, &MenuWidgets::survivalModeLabel2,
         &MenuWidgets::metersAccelText, &MenuWidgets::timeAccelText}};
    // Makes a label and its value side by side and returns both, label first. The value starts 236
    // to the right, past the label's 230, and ends at x + 406: 446 in the left column, short of
    // the right one at 470, and 876 there, inside the card's 900.
    const auto row = [&c, &card](const std::string& name, float x, float y, const char* label,
                                 const char* value) {
        UiText& l = c.text(name + "Label", card, at(A::UpperLeft, {x, y}, {230, 40}), label,
                           UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
        // Labels may shrink to 14 because their translations differ in length; the values keep
        // their size.
        l.setBestFit(true, 14, UiTheme::kButtonSize);
        UiText& v = c.text(name, card, at(A::UpperLeft, {x + 236, y}, {170, 40}), value,
                           UiTheme::kButtonSize, A::MiddleLeft);
        // The pointers refer to texts held by the scene, not to locals, so they stay valid after
        // the return.
        return std::pair<UiText*, UiText*>{&l, &v};
    };
    for (std::size_t b = 0; b < 2; ++b) {
        const Block& block = blocks[b];
        // Block 0 starts at 40 and block 1 at 470.
        const float x = 40.0f + 430.0f * static_cast<float>(b);
        UiText& heading =
            c.text(std::string(block.name) + "Heading", card, at(A::UpperLeft, {x, -96}, {400, 40}),
                   block.name, UiTheme::kButtonSize, A::MiddleLeft);
        heading.setFontStyle(UiText::Style::Bold);
        c.caption(heading, block.heading);
        c.ui.panel("Rule", card, at(A::UpperLeft, {x, -138}, {400, 2}), UiTheme::kAccent);
        // The block name keeps object names apart, giving "D PAD Endless" and "TILT Endless", each
        // with a matching name ending in Label.
        const auto [endlessLabel, meters] =
            row(std::string(block.name) + " Endless", x, -152, "ENDLESS:", "");
        const auto [survivalLabel, time] =
            row(std::string(block.name) + " Survival", x, -202, "SURVIVAL:", "");
        // Binding order matters: the pair is label then value, and swapping them would put a
        // result where the heading belongs.
        c.menu.*block.endless = endlessLabel;
        c.menu.*block.meters = meters;
        c.menu.*block.survival = survivalLabel;
        c.menu.*block.time = time;
    }
    // The totals have no block, so their fields are set directly. At -300 they leave a gap under
    // the survival rows, which end at -242.
    const auto [metersLabel, totalMeters] = row("TotalMeters", 40, -300, "TOTAL DISTANCE:", "");
    const auto [timeLabel, totalTime] = row("TotalTime", 470, -300, "TOTAL TIME:", "");
    c.menu.totalMetersLabel = metersLabel;
    c.menu.maxMetersText = totalMeters;
    c.menu.totalTimeLabel = timeLabel;
    c.menu.maxTimeText = totalTime;
    c.back(panel, "BackMenu");
    panel.setActive(false);
}

}  // namespace velorun
