/*
 * Builds the screens of a race on one canvas: the pre-race card, the count-down, the riding
 * display with its touch controls, the pause panel and the share toast, with the end panels and
 * loading panel built by their own classes. build makes everything once and returns a RaceScreens
 * full of pointers, through which the race later writes texts and switches panels. A few read-outs
 * go straight to the rider controller instead, and the touch zones are bound to it too. Buttons
 * call race by method name, so the strings must match the names race exposes.
 */
#include "scenes/RaceHud.h"

#include "scenes/RaceEndPanels.h"

#include <array>
#include <string>

#include "art/AssetsAhead.h"
#include "art/IconImages.h"
#include "art/IconTexture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "publisher/PausePanel.h"
#include "race/LoadingPanel.h"
#include "race/RaceTexts.h"
#include "rider/CyclistController.h"
#include "rider/HoldControl.h"
#include "rider/RiderControls.h"
#include "shared/ProfileKeys.h"
#include "shared/UiTheme.h"
#include "sharing/ShareToast.h"

namespace velorun {

namespace {

using A = UiAlignment;
using Icon = IconTexture::Icon;

// Largest font sizes of the count-down; a digit is used at exactly its size, while the word may
// shrink from 180.
constexpr int kDigitSize = 300;
constexpr int kGoSize = 180;
constexpr float kMarkSize = 52.0f;
// Distance between the centres of neighbouring marks: with marks of 52 it leaves 32 between them.
constexpr float kMarkGap = 84.0f;
constexpr float kTouch = UiTheme::kTouchMin;
// In the order they are counted, which becomes the order of the children of the count-down panel,
// with the word added last.
constexpr std::array<const char*, 3> kCountdownDigits = {"3", "2", "1"};
// Icons drawn on the race screens. makeAhead and build both read this list, so an icon added here
// is covered by both.
constexpr std::array<Icon, 4> kIcons = {Icon::Star, Icon::Cup, Icon::Coin, Icon::Play};
using L = RaceTexts::Label;

// A touch zone: dark glass with a white caption, held rather than clicked. No button on it:
// the pointer goes to the first control of an object, which must be the hold.
GameObject& touchZone(UiBuilder& ui, const char* name, GameObject& parent, const UiPlacement& place,
                      std::string_view label, int fontSize) {
    GameObject& zone = ui.panel(name, parent, place, UiTheme::kTouchZone).gameObject();
    UiText& t = ui.text("Text", zone, UiPlacement::fill(), label, fontSize, A::MiddleCenter,
                        UiTheme::kText);
    // The caption fills the whole zone, so it must let the pointer through; otherwise a press
    // would land on the text and not on the zone that carries the HoldControl.
    t.setRaycastTarget(false);
    RaceHud::fitOneLine(t, fontSize);
    zone.addComponent<HoldControl>();
    return zone;
}

}  // namespace

// Keeps a text on one line by shrinking it: with wrapping off, the font may go from largest down
// to 10 to fit the width. Used for translated labels, whose length varies with the language.
void RaceHud::fitOneLine(UiText& t, int largest) {
    t.setWrap(false);
    t.setBestFit(true, 10, largest);
}

UiButton& RaceHud::labelledButton(UiBuilder& ui, const char* name, GameObject& parent,
                                  const UiPlacement& place, std::string_view label,
                                  const glm::vec4& color) {
    UiButton& b = ui.button(name, parent, place, label, color);
    // Only the button's own text is refitted, so this is the place to change how the labels of all
    // such buttons shrink. A button without a text child is returned as it is.
    if (UiText* t = b.gameObject().getComponentInChildren<UiText>(true)) {
        fitOneLine(*t, UiBuilder::kLabelSize);
    }
    return b;
}

// Registers a maker for each icon texture under the icon's name, so the textures can be produced
// before the race scene asks for them.
void RaceHud::makeAhead(const Resources& resources, AssetsAhead& ahead) {
    for (Icon icon : kIcons) {
        // The lambda takes its own copy of icon, so it stays correct if it is called after the
        // loop has moved on.
        ahead.texture(resources, std::string(IconTexture::name(icon)),
                      [icon] { return IconTexture::make(icon); });
    }
}

// Returns hud by value; its pointers refer to objects that belong to the world, so they are of use
// only as long as the scene's objects exist. The order of the calls below sets the order of the
// canvas children, from the race display to the toast.
RaceScreens RaceHud::build(World& world, Component& race, CyclistController& rider) {
    UiBuilder ui(world);
    ui.eventSystem();
    GameObject& canvas = UiTheme::canvas(ui, "RaceCanvas").gameObject();
    // The captions are fixed for the scene: the race reads the language once, at its start.
    const int lang = world.engine().prefs().getInt(ProfileKeys::Lang);
    RaceScreens hud;
    // Done before any screen is built, because buildRaceDisplay already draws the coin and the
    // later cards draw stars, cups and play signs.
    IconTexture::prepare(world.engine().resources(), {kIcons.begin(), kIcons.end()});
    buildRaceDisplay(ui, canvas, race, hud, rider, lang);
    buildCountDown(ui, canvas, hud, lang);
    buildPrePanel(ui, canvas, race, hud, lang);
    buildPausePanel(ui, canvas, race, hud, lang);
    RaceEndPanels::build(ui, canvas, race, hud, lang);
    hud.loadingPanel = &LoadingPanel::build(ui, canvas);
    buildShareToast(ui, canvas, lang);
    return hud;
}

void RaceHud::buildShareToast(UiBuilder& ui, GameObject& canvas, int lang) {
    // A card in the band above the end panel's card, between the clock and the pause
    // button: it covers no button.
    GameObject& card =
        ui.panel("ShareToast", canvas, at(A::UpperCenter, {0, -4}, {700, 72}), UiTheme::kCard)
            .gameObject();
    UiText& title = ui.text("Title", card, at(A::UpperCenter, {0, -3}, {680, 34}), "",
                            kToastFontSize, A::MiddleCenter, UiTheme::kAccent);
    fitOneLine(title, kToastFontSize);
    UiText& label =
        ui.text("Text", card, at(A::LowerCenter, {0, 4}, {680, 30}), "", kToastFontSize - 8);
    fitOneLine(label, kToastFontSize - 8);
    // The component sits on the canvas and not on the card it controls, so switching the card off
    // does not switch the component off.
    ShareToast& toast = canvas.addComponent<ShareToast>();
    toast.card = &card;
    toast.title = &title;
    toast.label = &label;
    // Both possible messages are copied in now, in the language of the scene, so the toast needs
    // no language of its own when it is shown.
    toast.savedText = std::string(RaceTexts::label(L::Saved, lang));
    toast.nothingText = std::string(RaceTexts::label(L::NothingSaved, lang));
}

// Makes a row of three stars and a cup, all dimmed, and returns the row. The pre-race card and the
// stage card both use it, so code that lights marks can treat the two rows alike.
GameObject& RaceHud::awardMarks(UiBuilder& ui, GameObject& parent, const char* name, float y) {
    GameObject& marks =
        ui.node(name, parent, at(A::UpperCenter, {0, y}, {4 * kMarkGap, kMarkSize})).gameObject();
    // Children 0 to 2 are the award marks, child 3 the cup; lit marks turn white.
    for (int k = 0; k < 4; ++k) {
        // Subtracting 1.5 centres the four marks on the row: x is -126, -42, 42 and 126.
        const float x = (static_cast<float>(k) - 1.5f) * kMarkGap;
        IconImages::image(ui, k < 3 ? "Award-" + std::to_string(k + 1) : std::string("Cup"), marks,
                          k < 3 ? Icon::Star : Icon::Cup,
                          at(A::MiddleCenter, {x, 0}, {kMarkSize, kMarkSize}), UiTheme::kDimMark);
    }
    return marks;
}

void RaceHud::buildPrePanel(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                            int lang) {
    // Unlike the count-down and pause panels this one is left switched on, so it is up as soon as
    // the screens are built. Its button starts the count-down.
    GameObject& pre =
        ui.panel("PrePanel", canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    hud.prePanel = &pre;
    GameObject& card =
        ui.panel("Card", pre, at(A::MiddleCenter, {0, 20}, {900, 560}), UiTheme::kCard)
            .gameObject();
    hud.levelText =
        &ui.text("Title", card, at(A::UpperCenter, {0, -20}, {860, 80}), "", kTitleSize);
    hud.altText = &ui.text("Mode", card, at(A::UpperCenter, {0, -95}, {860, 50}), "", kLineSize,
                           A::MiddleCenter, UiTheme::kAccent);
    // The instruction line is created hidden but keeps its place, from 150 to 190 below the top,
    // just above the three lines, so showing it moves nothing.
    hud.text =
        &ui.text("Instruction", card, at(A::UpperCenter, {0, -150}, {860, 40}), "", kLineSize);
    hud.text->gameObject().setActive(false);
    // Three lines of 44 at a step of 50, which leaves 6 between them.
    hud.d1Text = &ui.text("Line1", card, at(A::UpperCenter, {0, -200}, {840, 44}), "", kLineSize);
    hud.d2Text = &ui.text("Line2", card, at(A::UpperCenter, {0, -250}, {840, 44}), "", kLineSize);
    hud.d3Text = &ui.text("Line3", card, at(A::UpperCenter, {0, -300}, {840, 44}), "", kLineSize);
    hud.prevStars = &awardMarks(ui, card, "PrevStars", -370);
    UiButton& go = labelledButton(ui, "StartButton", card, at(A::LowerCenter, {0, 30}, kButton),
                                  RaceTexts::label(L::Go, lang), UiTheme::kGo);
    go.onClick().addBinding(race, "StartCountDown");
}

void RaceHud::buildRaceDisplay(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                               CyclistController& rider, int lang) {
    // Two nested nodes: the outer one stays on and the inner one, which holds every read-out and
    // control, is switched off at the end. Both are kept in hud, so they can be switched
    // separately.
    GameObject& main = ui.node("GameMainPanel", canvas, UiPlacement::fill()).gameObject();
    hud.gameMainPanel = &main;
    GameObject& display = ui.node("GamePanel", main, UiPlacement::fill()).gameObject();
    hud.gamePanel = &display;

    // The clock sits in the corner, away from the banner of the start arch overhead.
    GameObject& timeBox =
        ui.panel("TimeBox", display, at(A::UpperLeft, {16, -12}, {180, kTouch}), UiTheme::kReadout)
            .gameObject();
    hud.timeText = &ui.text("Time", timeBox, UiPlacement::fill(), "", kReadoutSize);
    // Beside the clock, so it goes where the clock goes.
    ui.button("TimeAddButton", timeBox, at(A::MiddleRight, {96, 0}, {92, kTouch}), "+60s",
              UiTheme::kAccent)
        .onClick()
        .addBinding(race, "TimeAdd");
    // Endless hides the clock; its metres take the clock's corner.
    GameObject& metersBox = ui.panel("MetersBox", display,
                                     at(A::UpperLeft, {16, -12}, {180, kTouch}), UiTheme::kReadout)
                                .gameObject();
    hud.metersText = &ui.text("Meters", metersBox, UiPlacement::fill(), "", kReadoutSize);
    // The box itself is not stored in hud: it is reached as the parent of metersText, and the
    // clock's box as the parent of timeText. Both boxes have the same place and size, so only one
    // of them should show.
    metersBox.setActive(false);

    hud.posZone =
        &ui.panel("PosZone", display, at(A::UpperLeft, {16, -100}, {200, 96}), UiTheme::kReadout)
             .gameObject();
    ui.text("Caption", *hud.posZone, at(A::UpperCenter, {0, -2}, {190, 22}),
            RaceTexts::label(L::Place, lang), UiTheme::kCaptionSize, A::MiddleCenter,
            UiTheme::kCaption);
    // Place and field size read as a pair: the place is right-aligned in 4 to 124, the field
    // left-aligned from 124 to 196, so the two meet in the middle of the zone.
    hud.posText = &ui.text("Position", *hud.posZone, at(A::LowerLeft, {4, 4}, {120, 70}), "1",
                           kTitleSize, A::MiddleRight);
    // "WINNER" and "LOSER" take the place of the number: shrunk to one line, never broken.
    hud.posText->setWrap(false);
    hud.posText->setBestFit(true, kLineSize, kTitleSize);
    hud.fieldText = &ui.text("Field", *hud.posZone, at(A::LowerRight, {-4, 4}, {72, 70}), "",
                             kReadoutSize, A::MiddleLeft, UiTheme::kCaption);
    hud.carText = &ui.text("Cars", display, at(A::UpperRight, {-190, -12}, {120, 64}), "",
                           kReadoutSize, A::MiddleCenter, UiTheme::kAccent);
    hud.carText->gameObject().setActive(false);
    // The distance to the riders chased, with its caption: the caption rides on the read-out,
    // so it shows and hides with it.
    hud.distanceText = &ui.text("Distance", display, at(A::UpperLeft, {16, -124}, {200, 64}),
                                "0 M.", kReadoutSize, A::LowerCenter);
    ui.text("Caption", hud.distanceText->gameObject(), at(A::UpperCenter, {0, -2}, {190, 22}),
            RaceTexts::label(L::Gap, lang), UiTheme::kCaptionSize, A::MiddleCenter,
            UiTheme::kCaption);
    // Hidden at first because it shares the corner with the place: it covers 124 to 188 below the
    // top, inside the 100 to 196 of posZone. Showing both would draw one over the other.
    hud.distanceText->gameObject().setActive(false);

    hud.distanceBar =
        &ui.node("DistanceBar", display, at(A::UpperCenter, {0, -150}, {640, 18})).gameObject();
    // Runs from 0 to 1 and starts at 0. It only displays progress, so touch input is turned off on
    // the next line.
    hud.distanceSlider = &ui.slider("Progress", *hud.distanceBar, UiPlacement::fill(), 0, 1, 0);
    hud.distanceSlider->setInteractable(false);

    hud.energyPanel =
        &ui.panel("EnergyPanel", display, at(A::MiddleLeft, {16, 60}, {40, 260}), UiTheme::kScrim)
             .gameObject();
    // The inset of 4 on each side leaves a bar of 32 by 252 in the 40 by 260 panel. As a vertical
    // filled image it shows the level by its fill amount, and its rectangle stays the same.
    hud.energyFill = &ui.panel("EnergyFill", *hud.energyPanel, UiPlacement::stretch(4, 4, 4, 4),
                               UiTheme::kEnergy);
    hud.energyFill->setType(UiImage::Type::Filled);
    hud.energyFill->setFillMethod(UiImage::FillMethod::Vertical);
    hud.energyPanel->setActive(false);

    GameObject& speedBox =
        ui.panel("SpeedBox", display, at(A::LowerCenter, {0, 16}, {220, 56}), UiTheme::kReadout)
            .gameObject();
    // The speed, slope and coin texts are given to the rider, which has its own fields for them;
    // the other read-outs go into hud. The number ends at 128 and the unit begins there, so they
    // read as one value.
    rider.speedTxt = &ui.text("Speed", speedBox, at(A::MiddleLeft, {8, 0}, {120, 56}), "0",
                              kReadoutSize, A::MiddleRight);
    ui.text("Unit", speedBox, at(A::MiddleRight, {-8, 0}, {84, 56}),
            RaceTexts::label(L::Speed, lang), UiTheme::kCaptionSize + 4, A::MiddleLeft,
            UiTheme::kCaption);
    GameObject& angleBox =
        ui.panel("AngleBox", display, at(A::LowerCenter, {0, 76}, {140, 44}), UiTheme::kScrim)
            .gameObject();
    rider.angleText = &ui.text("Slope", angleBox, UiPlacement::fill(), "", kLineSize);
    GameObject& moneyBox =
        ui.panel("MoneyBox", display, at(A::UpperRight, {-190, -90}, {120, 54}), UiTheme::kScrim)
            .gameObject();
    IconImages::image(ui, "Coin", moneyBox, Icon::Coin, at(A::MiddleLeft, {8, 0}, {38, 38}),
                      UiTheme::kAccent);
    // The left inset of 46 is the coin's 8 plus its width of 38, so the amount is centred in the
    // space beside the coin.
    rider.moneytext = &ui.text("Coins", moneyBox, UiPlacement::stretch(46, 0, 4, 0), "0", kLineSize,
                               A::MiddleCenter, UiTheme::kAccent);
    // Hidden by default and not kept in hud; rider.moneytext is the way to it, as this box is that
    // text's parent.
    moneyBox.setActive(false);

    // Only the race itself can be paused: the button comes with the race display.
    UiButton& pause =
        ui.button("PauseButton", display, at(A::UpperRight, {-16, -12}, {160, kTouch}), "");
    // The button is made with no caption and gets its label here, so that the text can have its
    // own size and colour and be kept as texts[0], where it can be changed later.
    hud.texts = {&ui.text("Label", pause.gameObject(), UiPlacement::fill(),
                          RaceTexts::label(L::Pause, lang), kLineSize, A::MiddleCenter,
                          UiTheme::kDarkText)};
    fitOneLine(*hud.texts[0], kLineSize);
    pause.onClick().addBinding(race, "Pause");
    // The phone's back button pauses the race and, from the pause panel, resumes it.
    pause.gameObject().addComponent<UiBackKey>().layer = UiBackKey::kPanel;
    // The controls are children of the display, so they appear and disappear with it. This call
    // has to come after the display exists, but its place among the read-outs has no other
    // meaning.
    buildControls(ui, display, hud, rider, lang);
    display.setActive(false);
}

void RaceHud::buildControls(UiBuilder& ui, GameObject& display, RaceScreens& hud,
                            CyclistController& rider, int lang) {
    hud.controlButtons =
        &ui.node("ControlButtons", display, at(A::LowerLeft, {0, 0}, {420, 200})).gameObject();
    // The arrows stand 20 apart: the left zone ends at 24 + 170 = 194 and the right one starts at
    // 214.
    GameObject& left = touchZone(ui, "Left", *hud.controlButtons,
                                 at(A::LowerLeft, {24, 24}, {170, 150}), "<", kArrowSize);
    GameObject& right = touchZone(ui, "Right", *hud.controlButtons,
                                  at(A::LowerLeft, {214, 24}, {170, 150}), ">", kArrowSize);
    // touchZone has already put a HoldControl on each zone, and the binding connects that zone to
    // the rider.
    RiderControls::bindLeft(left, rider);
    RiderControls::bindRight(right, rider);
    hud.accelZone = &touchZone(ui, "AccelZone", display, at(A::LowerRight, {-24, 24}, {300, 300}),
                               RaceTexts::label(L::Pedal, lang), kReadoutSize);
    // The pedal zone reaches 324 in from the right edge and the brake starts at 340, so a gap of
    // 16 remains when both are shown.
    RiderControls::bindAccelerate(*hud.accelZone, rider);
    // Beside the pedal zone: in the mountains both show, elsewhere the brake replaces it.
    hud.brakeButton =
        &touchZone(ui, "BrakeButton", display, at(A::LowerRight, {-340, 24}, {190, 150}),
                   RaceTexts::label(L::Brake, lang), kReadoutSize);
    RiderControls::bindBrake(*hud.brakeButton, rider);
    hud.brakeButton->setActive(false);
}

// Creates one text for each step in the same spot, all hidden, inside a hidden panel. To show a
// step, both the panel and that one child have to be switched on, and the previous step switched
// off.
void RaceHud::buildCountDown(UiBuilder& ui, GameObject& canvas, RaceScreens& hud, int lang) {
    GameObject& panel = ui.node("CountDownPanel", canvas, UiPlacement::fill()).gameObject();
    hud.countDownPanel = &panel;
    // A lone digit is drawn taller than the word, so the two cover about the same area.
    for (const char* digit : kCountdownDigits) {
        UiText& t =
            ui.text(std::string("Step-") + digit, panel, at(A::MiddleCenter, {0, 60}, {600, 360}),
                    digit, kDigitSize, A::MiddleCenter, UiTheme::kAccent);
        t.setOutline(UiTheme::kOutline, kOutlineWidth);
        t.gameObject().setActive(false);
    }
    UiText& go = ui.text("Step-GO!", panel, at(A::MiddleCenter, {0, 60}, {900, 360}),
                         RaceTexts::label(L::Go, lang), kGoSize, A::MiddleCenter, UiTheme::kAccent);
    // The word is translated and can be long, so it may shrink within its 900 wide box; the single
    // digits do not need this.
    fitOneLine(go, kGoSize);
    go.setOutline(UiTheme::kOutline, kOutlineWidth);
    go.gameObject().setActive(false);
    panel.setActive(false);
}

void RaceHud::buildPausePanel(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                              int lang) {
    GameObject& pause =
        ui.panel("PausePanel", canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    // The panel is switched off before PausePanel is attached, so the component joins an object
    // that is already inactive.
    pause.setActive(false);
    pause.addComponent<PausePanel>();
    hud.pausePanel = &pause;
    ui.text("Title", pause, at(A::MiddleCenter, {0, 120}, {600, 100}),
            RaceTexts::label(L::Pause, lang), kTitleSize);
    UiButton& resume =
        labelledButton(ui, "ResumeButton", pause, at(A::MiddleCenter, {0, -20}, kButton),
                       RaceTexts::label(L::Resume, lang), UiTheme::kGo);
    resume.onClick().addBinding(race, "Resume");
    // The pause button carries the same component on layer kPanel. Opening this panel does not in
    // itself switch off the race display, since the two are separate children of the canvas, so
    // the layers keep the two back-key handlers apart.
    resume.gameObject().addComponent<UiBackKey>().layer = UiBackKey::kDialog;
    // Retry and menu call the same race methods as the buttons of the end cards, so a change to
    // Reload or MainMenu affects both places.
    labelledButton(ui, "RetryButton", pause, at(A::MiddleCenter, {0, -120}, kButton),
                   RaceTexts::label(L::Retry, lang))
        .onClick()
        .addBinding(race, "Reload");
    labelledButton(ui, "MenuButton", pause, at(A::MiddleCenter, {0, -220}, kButton),
                   RaceTexts::label(L::Menu, lang))
        .onClick()
        .addBinding(race, "MainMenu");
}

}  // namespace velorun
