#include "scenes/RaceHud.h"

#include <array>
#include <string>

#include "art/IconImages.h"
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
#include "publisher/BicyclePanel.h"
#include "publisher/LinquPanel.h"
#include "publisher/LocalizationText.h"
#include "publisher/OverPanel.h"
#include "publisher/PausePanel.h"
#include "race/GameController.h"
#include "race/LoadingPanel.h"
#include "race/RaceTexts.h"
#include "race/TimeAddBtn.h"
#include "race/UnlockOfferPanel.h"
#include "rider/CyclistController.h"
#include "rider/HoldControl.h"
#include "rider/RiderControls.h"
#include "shared/ProfileKeys.h"
#include "sharing/ShareToast.h"

namespace velorun {

namespace {

using A = UiAlignment;
using Icon = IconTexture::Icon;

constexpr glm::vec4 kScrim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kCard{0.08f, 0.1f, 0.16f, 1.0f};
constexpr glm::vec4 kDimMark{0.42f, 0.42f, 0.45f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
constexpr glm::vec4 kGo{0.25f, 0.75f, 0.35f, 1.0f};
// Dark and see-through with white captions: readable over sunlit ground and snow alike.
constexpr glm::vec4 kTouchZone{0.0f, 0.0f, 0.0f, 0.38f};
// Opaque, so neither the start arch nor the sky shows through the numbers.
constexpr glm::vec4 kReadoutBox{0.06f, 0.07f, 0.11f, 0.9f};
constexpr glm::vec4 kCaption{0.75f, 0.8f, 0.9f, 1.0f};
constexpr glm::vec4 kToastCard{0.06f, 0.07f, 0.11f, 1.0f};
constexpr int kCaptionSize = 16;
constexpr int kDigitSize = 300;
constexpr int kGoSize = 180;
constexpr int kRetryBonus = 500;
constexpr int kNextBonus = 1000;
constexpr glm::vec4 kEnergy{0.2f, 0.65f, 0.95f, 1.0f};
constexpr float kMarkSize = 52.0f;
constexpr float kMarkGap = 84.0f;
constexpr float kPlayIcon = 36.0f;
constexpr glm::vec4 kOutline{0.0f, 0.0f, 0.0f, 0.85f};
constexpr float kOutlineWidth = 3.0f;
constexpr glm::vec2 kButton{260.0f, 84.0f};
constexpr float kTwoLines = 150.0f;  // a long distance or time line wraps in some languages
constexpr std::array<const char*, 3> kCountdownDigits = {"3", "2", "1"};
using L = RaceTexts::Label;

UiPlacement at(A anchor, glm::vec2 position, glm::vec2 size) {
    return UiPlacement::at(anchor, position, size);
}

// A caption that may run long in some languages: shrunk to fit, never broken.
void fitOneLine(UiText& t, int largest) {
    t.setWrap(false);
    t.setBestFit(true, 10, largest);
}

// Found on built-but-hidden panels too.
UiButton& labelledButton(UiBuilder& ui, const char* name, GameObject& parent,
                         const UiPlacement& place, std::string_view label,
                         const glm::vec4& color = UiBuilder::kButtonColor) {
    UiButton& b = ui.button(name, parent, place, label, color);
    if (UiText* t = b.gameObject().getComponentInChildren<UiText>(true)) {
        fitOneLine(*t, UiBuilder::kLabelSize);
    }
    return b;
}

// A touch zone: dark glass with a white caption, held rather than clicked. No button on it:
// the pointer goes to the first control of an object, which must be the hold.
GameObject& touchZone(UiBuilder& ui, const char* name, GameObject& parent, const UiPlacement& place,
                      std::string_view label, int fontSize) {
    GameObject& zone = ui.panel(name, parent, place, kTouchZone).gameObject();
    UiText& t = ui.text("Text", zone, UiPlacement::fill(), label, fontSize, A::MiddleCenter,
                        UiBuilder::kWhite);
    t.setRaycastTarget(false);
    fitOneLine(t, fontSize);
    zone.addComponent<HoldControl>();
    return zone;
}

}  // namespace

void RaceHud::build(World& world, GameController& race, CyclistController& rider) {
    UiBuilder ui(world);
    ui.eventSystem();
    GameObject& canvas = ui.canvas("RaceCanvas").gameObject();
    // The captions are fixed for the scene: the race reads the language once, at its start.
    const int lang = world.engine().prefs().getInt(ProfileKeys::Lang);
    buildRaceDisplay(ui, canvas, race, rider, lang);
    buildCountDown(ui, canvas, race, lang);
    buildPrePanel(ui, canvas, race, lang);
    buildPausePanel(ui, canvas, race, lang);
    buildEndPanels(ui, canvas, race, lang);
    race.loadingPanel = &LoadingPanel::build(ui, canvas);
    buildShareToast(ui, canvas, lang);
}

void RaceHud::buildShareToast(UiBuilder& ui, GameObject& canvas, int lang) {
    // A card in the band above the end panel's card, between the clock and the pause
    // button: it covers no button.
    GameObject& card =
        ui.panel("ShareToast", canvas, at(A::UpperCenter, {0, -4}, {700, 72}), kToastCard)
            .gameObject();
    UiText& title = ui.text("Title", card, at(A::UpperCenter, {0, -3}, {680, 34}), "",
                            kToastFontSize, A::MiddleCenter, kGold);
    fitOneLine(title, kToastFontSize);
    UiText& label =
        ui.text("Text", card, at(A::LowerCenter, {0, 4}, {680, 30}), "", kToastFontSize - 8);
    fitOneLine(label, kToastFontSize - 8);
    ShareToast& toast = canvas.addComponent<ShareToast>();
    toast.card = &card;
    toast.title = &title;
    toast.label = &label;
    toast.savedText = std::string(RaceTexts::label(L::Saved, lang));
    toast.nothingText = std::string(RaceTexts::label(L::NothingSaved, lang));
}

GameObject& RaceHud::awardMarks(UiBuilder& ui, GameObject& parent, const char* name, float y) {
    GameObject& marks =
        ui.node(name, parent, at(A::UpperCenter, {0, y}, {4 * kMarkGap, kMarkSize})).gameObject();
    // Children 0 to 2 are the award marks, child 3 the cup; lit marks turn white.
    for (int k = 0; k < 4; ++k) {
        const float x = (static_cast<float>(k) - 1.5f) * kMarkGap;
        IconImages::image(ui, k < 3 ? "Award-" + std::to_string(k + 1) : std::string("Cup"), marks,
                          k < 3 ? Icon::Star : Icon::Cup,
                          at(A::MiddleCenter, {x, 0}, {kMarkSize, kMarkSize}), kDimMark);
    }
    return marks;
}

void RaceHud::buildPrePanel(UiBuilder& ui, GameObject& canvas, GameController& race, int lang) {
    GameObject& pre = ui.panel("PrePanel", canvas, UiPlacement::fill(), kScrim).gameObject();
    race.prePanel = &pre;
    GameObject& card =
        ui.panel("Card", pre, at(A::MiddleCenter, {0, 20}, {900, 560}), kCard).gameObject();
    race.levelText =
        &ui.text("Title", card, at(A::UpperCenter, {0, -20}, {860, 80}), "", kTitleSize);
    race.altText = &ui.text("Mode", card, at(A::UpperCenter, {0, -95}, {860, 50}), "", kLineSize,
                            A::MiddleCenter, kGold);
    race.text =
        &ui.text("Instruction", card, at(A::UpperCenter, {0, -150}, {860, 40}), "", kLineSize);
    race.text->gameObject().setActive(false);
    race.d1Text = &ui.text("Line1", card, at(A::UpperCenter, {0, -200}, {840, 44}), "", kLineSize);
    race.d2Text = &ui.text("Line2", card, at(A::UpperCenter, {0, -250}, {840, 44}), "", kLineSize);
    race.d3Text = &ui.text("Line3", card, at(A::UpperCenter, {0, -300}, {840, 44}), "", kLineSize);
    race.prevStars = &awardMarks(ui, card, "PrevStars", -370);
    UiButton& go = labelledButton(ui, "StartButton", card, at(A::LowerCenter, {0, 30}, kButton),
                                  RaceTexts::label(L::Go, lang), kGo);
    go.onClick().addBinding(race, "StartCountDown");
}

void RaceHud::buildRaceDisplay(UiBuilder& ui, GameObject& canvas, GameController& race,
                               CyclistController& rider, int lang) {
    GameObject& main = ui.node("GameMainPanel", canvas, UiPlacement::fill()).gameObject();
    race.gameMainPanel = &main;
    GameObject& display = ui.node("GamePanel", main, UiPlacement::fill()).gameObject();
    race.gamePanel = &display;

    // The clock sits in the corner, away from the banner of the start arch overhead.
    GameObject& timeBox =
        ui.panel("TimeBox", display, at(A::UpperLeft, {16, -12}, {180, 64}), kReadoutBox)
            .gameObject();
    race.timeText = &ui.text("Time", timeBox, UiPlacement::fill(), "", kReadoutSize);
    // Beside the clock, so it goes where the clock goes.
    ui.button("TimeAddButton", timeBox, at(A::MiddleRight, {92, 0}, {88, 64}), "+60s", kGold)
        .onClick()
        .addBinding(race, "TimeAdd");
    // Endless hides the clock; its metres take the clock's corner.
    GameObject& metersBox =
        ui.panel("MetersBox", display, at(A::UpperLeft, {16, -12}, {180, 64}), kReadoutBox)
            .gameObject();
    race.metersText = &ui.text("Meters", metersBox, UiPlacement::fill(), "", kReadoutSize);
    metersBox.setActive(false);

    race.posZone =
        &ui.panel("PosZone", display, at(A::UpperLeft, {16, -88}, {200, 96}), kReadoutBox)
             .gameObject();
    ui.text("Caption", *race.posZone, at(A::UpperCenter, {0, -2}, {190, 22}),
            RaceTexts::label(L::Place, lang), kCaptionSize, A::MiddleCenter, kCaption);
    race.posText = &ui.text("Position", *race.posZone, at(A::LowerLeft, {4, 4}, {120, 70}), "1",
                            kTitleSize, A::MiddleRight);
    // "WINNER" and "LOSER" take the place of the number: shrunk to one line, never broken.
    race.posText->setWrap(false);
    race.posText->setBestFit(true, kLineSize, kTitleSize);
    race.fieldText = &ui.text("Field", *race.posZone, at(A::LowerRight, {-4, 4}, {72, 70}), "",
                              kReadoutSize, A::MiddleLeft, kCaption);
    race.carText = &ui.text("Cars", display, at(A::UpperRight, {-190, -12}, {120, 64}), "",
                            kReadoutSize, A::MiddleCenter, kGold);
    race.carText->gameObject().setActive(false);
    // The distance to the riders chased, with its caption: the caption rides on the read-out,
    // so it shows and hides with it.
    race.distanceText = &ui.text("Distance", display, at(A::UpperLeft, {16, -112}, {200, 64}),
                                 "0 M.", kReadoutSize, A::LowerCenter);
    ui.text("Caption", race.distanceText->gameObject(), at(A::UpperCenter, {0, -2}, {190, 22}),
            RaceTexts::label(L::Gap, lang), kCaptionSize, A::MiddleCenter, kCaption);
    race.distanceText->gameObject().setActive(false);

    race.distanceBar =
        &ui.node("DistanceBar", display, at(A::UpperCenter, {0, -150}, {640, 18})).gameObject();
    race.distanceSlider = &ui.slider("Progress", *race.distanceBar, UiPlacement::fill(), 0, 1, 0);
    race.distanceSlider->setInteractable(false);

    race.energyPanel =
        &ui.panel("EnergyPanel", display, at(A::MiddleLeft, {16, 60}, {40, 260}), kScrim)
             .gameObject();
    race.energyFill =
        &ui.panel("EnergyFill", *race.energyPanel, UiPlacement::stretch(4, 4, 4, 4), kEnergy);
    race.energyFill->setType(UiImage::Type::Filled);
    race.energyFill->setFillMethod(UiImage::FillMethod::Vertical);
    race.energyPanel->setActive(false);

    GameObject& speedBox =
        ui.panel("SpeedBox", display, at(A::LowerCenter, {0, 16}, {220, 56}), kReadoutBox)
            .gameObject();
    rider.speedTxt = &ui.text("Speed", speedBox, at(A::MiddleLeft, {8, 0}, {120, 56}), "0",
                              kReadoutSize, A::MiddleRight);
    ui.text("Unit", speedBox, at(A::MiddleRight, {-8, 0}, {84, 56}),
            RaceTexts::label(L::Speed, lang), kCaptionSize + 4, A::MiddleLeft, kCaption);
    GameObject& angleBox =
        ui.panel("AngleBox", display, at(A::LowerCenter, {0, 76}, {140, 44}), kScrim).gameObject();
    rider.angleText = &ui.text("Slope", angleBox, UiPlacement::fill(), "", kLineSize);
    GameObject& moneyBox =
        ui.panel("MoneyBox", display, at(A::UpperRight, {-190, -90}, {120, 54}), kScrim)
            .gameObject();
    IconImages::image(ui, "Coin", moneyBox, Icon::Coin, at(A::MiddleLeft, {8, 0}, {38, 38}), kGold);
    rider.moneytext = &ui.text("Coins", moneyBox, UiPlacement::stretch(46, 0, 4, 0), "0", kLineSize,
                               A::MiddleCenter, kGold);
    moneyBox.setActive(false);

    // Only the race itself can be paused: the button comes with the race display.
    UiButton& pause =
        ui.button("PauseButton", display, at(A::UpperRight, {-16, -12}, {160, 64}), "");
    race.texts = {&ui.text("Label", pause.gameObject(), UiPlacement::fill(),
                           RaceTexts::label(L::Pause, lang), kLineSize, A::MiddleCenter,
                           UiBuilder::kLabelColor)};
    fitOneLine(*race.texts[0], kLineSize);
    pause.onClick().addBinding(race, "Pause");
    // The phone's back button pauses the race and, from the pause panel, resumes it.
    pause.gameObject().addComponent<UiBackKey>().layer = UiBackKey::kPanel;
    buildControls(ui, display, race, rider, lang);
    display.setActive(false);
}

void RaceHud::buildControls(UiBuilder& ui, GameObject& display, GameController& race,
                            CyclistController& rider, int lang) {
    race.controlButtons =
        &ui.node("ControlButtons", display, at(A::LowerLeft, {0, 0}, {420, 200})).gameObject();
    GameObject& left = touchZone(ui, "Left", *race.controlButtons,
                                 at(A::LowerLeft, {24, 24}, {170, 150}), "<", kArrowSize);
    GameObject& right = touchZone(ui, "Right", *race.controlButtons,
                                  at(A::LowerLeft, {214, 24}, {170, 150}), ">", kArrowSize);
    RiderControls::bindLeft(left, rider);
    RiderControls::bindRight(right, rider);
    race.accelZone = &touchZone(ui, "AccelZone", display, at(A::LowerRight, {-24, 24}, {300, 300}),
                                RaceTexts::label(L::Pedal, lang), kReadoutSize);
    RiderControls::bindAccelerate(*race.accelZone, rider);
    // Beside the pedal zone: in the mountains both show, elsewhere the brake replaces it.
    race.brakeButton =
        &touchZone(ui, "BrakeButton", display, at(A::LowerRight, {-340, 24}, {190, 150}),
                   RaceTexts::label(L::Brake, lang), kReadoutSize);
    RiderControls::bindBrake(*race.brakeButton, rider);
    race.brakeButton->setActive(false);
}

void RaceHud::buildCountDown(UiBuilder& ui, GameObject& canvas, GameController& race, int lang) {
    GameObject& panel = ui.node("CountDownPanel", canvas, UiPlacement::fill()).gameObject();
    race.countDownPanel = &panel;
    // A lone digit is drawn taller than the word, so the two cover about the same area.
    for (const char* digit : kCountdownDigits) {
        UiText& t =
            ui.text(std::string("Step-") + digit, panel, at(A::MiddleCenter, {0, 60}, {600, 360}),
                    digit, kDigitSize, A::MiddleCenter, kGold);
        t.setOutline(kOutline, kOutlineWidth);
        t.gameObject().setActive(false);
    }
    UiText& go = ui.text("Step-GO!", panel, at(A::MiddleCenter, {0, 60}, {900, 360}),
                         RaceTexts::label(L::Go, lang), kGoSize, A::MiddleCenter, kGold);
    fitOneLine(go, kGoSize);
    go.setOutline(kOutline, kOutlineWidth);
    go.gameObject().setActive(false);
    panel.setActive(false);
}

void RaceHud::buildPausePanel(UiBuilder& ui, GameObject& canvas, GameController& race, int lang) {
    GameObject& pause = ui.panel("PausePanel", canvas, UiPlacement::fill(), kScrim).gameObject();
    pause.setActive(false);
    pause.addComponent<PausePanel>();
    race.pausePanel = &pause;
    ui.text("Title", pause, at(A::MiddleCenter, {0, 120}, {600, 100}),
            RaceTexts::label(L::Pause, lang), kTitleSize);
    UiButton& resume =
        labelledButton(ui, "ResumeButton", pause, at(A::MiddleCenter, {0, -20}, kButton),
                       RaceTexts::label(L::Resume, lang), kGo);
    resume.onClick().addBinding(race, "Resume");
    resume.gameObject().addComponent<UiBackKey>().layer = UiBackKey::kDialog;
    labelledButton(ui, "RetryButton", pause, at(A::MiddleCenter, {0, -120}, kButton),
                   RaceTexts::label(L::Retry, lang))
        .onClick()
        .addBinding(race, "Reload");
    labelledButton(ui, "MenuButton", pause, at(A::MiddleCenter, {0, -220}, kButton),
                   RaceTexts::label(L::Menu, lang))
        .onClick()
        .addBinding(race, "MainMenu");
}

// The publisher's claim panel, opened from the stage card: bikes 2 to 5 by video, or straight
// to the garage. Its words come from the overlay's language file, like the overlay's.
void RaceHud::buildClaimPanel(UiBuilder& ui, GameObject& canvas, GameObject& endCard, int lang) {
    GameObject& claim = ui.panel("LinquPanel", canvas, UiPlacement::fill(), kScrim).gameObject();
    claim.setActive(false);
    GameObject& card =
        ui.panel("Card", claim, at(A::MiddleCenter, {0, 0}, {900, 520}), kCard).gameObject();
    const auto follow = [](UiText& text, const char* key) -> UiText& {
        text.gameObject().addComponent<LocalizationText>().key = key;
        return text;
    };
    follow(ui.text("Title", card, at(A::UpperCenter, {0, -24}, {860, 80}), " ", kTitleSize),
           "claimTitle");
    GameObject& bikes =
        ui.node("Bikes", card, at(A::MiddleCenter, {0, 20}, {860, 160})).gameObject();
    auto& unlock = bikes.addComponent<BicyclePanel>();
    GameObject** slots[] = {&unlock.bikeTwo, &unlock.bikeThree, &unlock.bikeFrou, &unlock.bikeFree};
    for (int k = 0; k < 4; ++k) {
        const int bike = BicyclePanel::kFirstBike + k;
        UiButton& b = ui.button(
            "Bike-" + std::to_string(bike), bikes,
            at(A::MiddleCenter, {(static_cast<float>(k) - 1.5f) * 210, 0}, {196, 140}), "", kGo);
        ui.text("Number", b.gameObject(), at(A::UpperCenter, {0, -8}, {180, 60}),
                "#" + std::to_string(bike), kReadoutSize);
        follow(ui.text("Label", b.gameObject(), at(A::LowerCenter, {0, 10}, {190, 60}), " ",
                       kLineSize),
               "unlockBike");
        *slots[k] = &b.gameObject();
    }
    auto& panel = claim.addComponent<LinquPanel>();
    UiButton& garage = ui.button("Garage", card, at(A::LowerLeft, {40, 30}, kButton), " ");
    follow(*garage.gameObject().getComponentInChildren<UiText>(true), "toGarage");
    UiButton& go = ui.button("Continue", card, at(A::LowerRight, {-40, 30}, kButton), " ", kGo);
    follow(*go.gameObject().getComponentInChildren<UiText>(true), "continue");
    UiButton& close = ui.button("Close", card, at(A::UpperRight, {-12, -12}, {60, 60}), "X");
    panel.chekuBtn = &garage.gameObject();
    panel.jixuBtn = &go.gameObject();
    panel.closeBtn = &close.gameObject();

    UiButton& open =
        labelledButton(ui, "FreeBike", endCard, at(A::UpperRight, {-16, -16}, {200, 56}),
                       RaceTexts::label(L::FreeBike, lang), kGold);
    World* world = &canvas.world();
    const Handle target = claim.handle();
    open.onClick().addListener([world, target] {
        if (GameObject* o = world->resolve(target)) o->setActive(true);
    });
}

// Endless and Survival have no next level: their card keeps the stage card's retry, rewarded
// retry and menu buttons, in the same places and with the same labels.
GameObject& RaceHud::openEndedPanel(UiBuilder& ui, GameObject& canvas, GameController& race,
                                    const char* name, int lang) {
    GameObject& panel = ui.panel(name, canvas, UiPlacement::fill(), kScrim).gameObject();
    panel.setActive(false);
    panel.addComponent<OverPanel>();
    GameObject& card =
        ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {900, 560}), kCard).gameObject();
    labelledButton(ui, "Replay", card, at(A::LowerLeft, {40, 30}, kButton),
                   RaceTexts::label(L::Retry, lang))
        .onClick()
        .addBinding(race, "Reload");
    labelledButton(ui, "ReloadVideo", card, at(A::LowerLeft, {40, 130}, kButton),
                   RaceTexts::withBonus(L::Retry, lang, kRetryBonus))
        .onClick()
        .addBinding(race, "Reloads");
    labelledButton(ui, "MainMenu", card, at(A::LowerRight, {-40, 30}, kButton),
                   RaceTexts::label(L::Menu, lang))
        .onClick()
        .addBinding(race, "MainMenu");
    return panel;
}

void RaceHud::buildEndPanels(UiBuilder& ui, GameObject& canvas, GameController& race, int lang) {
    GameObject& over = ui.panel("OverPanel", canvas, UiPlacement::fill(), kScrim).gameObject();
    over.setActive(false);
    over.addComponent<OverPanel>();
    race.overPanel = &over;
    GameObject& card =
        ui.panel("Card", over, at(A::MiddleCenter, {0, 0}, {900, 560}), kCard).gameObject();
    race.winLoseText =
        &ui.text("Result", card, at(A::UpperCenter, {0, -24}, {860, 80}), "", kTitleSize);
    race.endStars = &awardMarks(ui, card, "EndStars", -120);
    race.prizeText = &ui.text("Prize", card, at(A::UpperCenter, {150, -200}, {300, 60}), "",
                              kReadoutSize, A::MiddleLeft, kGold);
    race.moneyImage = &IconImages::image(ui, "Tokens", card, Icon::Coin,
                                         at(A::UpperCenter, {-40, -200}, {52, 52}), kGold)
                           .gameObject();
    race.moneyImage->setActive(false);
    race.buyText =
        &ui.text("Advice", card, at(A::UpperCenter, {0, -280}, {860, 44}), "", kLineSize);
    race.Replay = &labelledButton(ui, "Replay", card, at(A::LowerLeft, {40, 30}, kButton),
                                  RaceTexts::label(L::Retry, lang))
                       .gameObject();
    race.Replay2 = &labelledButton(ui, "Replay2", card, at(A::LowerLeft, {40, 30}, kButton),
                                   RaceTexts::label(L::Again, lang))
                        .gameObject();
    race.Replay2->setActive(false);
    for (GameObject* retry : {race.Replay, race.Replay2}) {
        retry->getComponent<UiButton>()->onClick().addBinding(race, "Reload");
    }
    UiButton& retryVideo =
        labelledButton(ui, "ReloadVideo", card, at(A::LowerLeft, {40, 130}, kButton),
                       RaceTexts::withBonus(L::Retry, lang, kRetryBonus));
    retryVideo.onClick().addBinding(race, "Reloads");
    IconImages::onButton(ui, retryVideo, Icon::Play, kPlayIcon);
    labelledButton(ui, "MainMenu", card, at(A::LowerCenter, {0, 130}, kButton),
                   RaceTexts::label(L::Menu, lang))
        .onClick()
        .addBinding(race, "MainMenu");
    UiButton& nextVideo =
        labelledButton(ui, "NextLevelVideo", card, at(A::LowerRight, {-40, 130}, kButton),
                       RaceTexts::withBonus(L::Next, lang, kNextBonus), kGo);
    nextVideo.onClick().addBinding(race, "NextLevels");
    IconImages::onButton(ui, nextVideo, Icon::Play, kPlayIcon);
    labelledButton(ui, "Share", card, at(A::LowerCenter, {0, 30}, kButton),
                   RaceTexts::label(L::Share, lang))
        .onClick()
        .addBinding(race, "Shot");
    race.nextLevelButton =
        &labelledButton(ui, "NextLevel", card, at(A::LowerRight, {-40, 30}, kButton),
                        RaceTexts::label(L::Next, lang), kGo)
             .gameObject();
    race.nextLevelButton->getComponent<UiButton>()->onClick().addBinding(race, "NextLevel");
    UnlockOfferPanel::build(ui, over, race, lang);
    buildClaimPanel(ui, canvas, card, lang);

    GameObject& endless = openEndedPanel(ui, canvas, race, "EndlessOverPanel", lang);
    race.endlessOverPanel = &endless;
    GameObject& endlessCard = endless.transform().child(0).gameObject();
    race.endMetersText = &ui.text("Meters", endlessCard,
                                  at(A::UpperCenter, {0, -24}, {860, kTwoLines}), "", kTitleSize);
    race.recordText =
        &ui.text("Record", endlessCard, at(A::UpperCenter, {0, -180}, {860, 60}), "", kReadoutSize);
    race.newRecordText =
        &ui.text("NewRecord", endlessCard, at(A::UpperCenter, {0, -250}, {860, 60}), "",
                 kReadoutSize, A::MiddleCenter, kGold);

    GameObject& survival = openEndedPanel(ui, canvas, race, "SurvivalOverPanel", lang);
    race.survivalOverPanel = &survival;
    GameObject& survivalCard = survival.transform().child(0).gameObject();
    race.endTimeText = &ui.text("Time", survivalCard,
                                at(A::UpperCenter, {0, -24}, {860, kTwoLines}), "", kTitleSize);
    // A video that lengthens the stored Survival record by a minute, offered where the record
    // was just measured.
    UiButton& record = ui.button("TimeAddBtn", survivalCard, at(A::LowerRight, {-40, 130}, kButton),
                                 "RECORD +60s", kGold);
    record.onClick().addBinding(record.gameObject().addComponent<TimeAddBtn>(), "TimeAdd");
    race.earnedText = &ui.text("Earned", survivalCard, at(A::UpperCenter, {0, -180}, {860, 60}), "",
                               kReadoutSize, A::MiddleCenter, kGold);
    // These lines sit straight on the 3D view.
    for (UiText* line : {race.endMetersText, race.recordText, race.newRecordText, race.endTimeText,
                         race.earnedText}) {
        line->setOutline(kOutline, kOutlineWidth);
    }
}

}  // namespace velorun
