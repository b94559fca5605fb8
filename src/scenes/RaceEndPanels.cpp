/*
 * Builds the widgets shown when a race is over: the stage card with its bike-claim panel, and the
 * cards of Endless and Survival. The panels are laid out once under the canvas, switched off, and
 * pointers to them and to their texts are left in hud for the race to fill in and show. The retry,
 * menu, share and next buttons reach race through bindings by method name, so those strings have
 * to match what race exposes and the compiler cannot check them. The two open-ended modes share
 * one frame, to which each adds its own lines.
 */
#include "scenes/RaceEndPanels.h"

#include <string>

#include "art/IconImages.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "publisher/BicyclePanel.h"
#include "publisher/LinquPanel.h"
#include "publisher/LocalizationText.h"
#include "publisher/OverPanel.h"
#include "race/RaceScreens.h"
#include "race/RaceTexts.h"
#include "race/TimeAddBtn.h"
#include "race/UnlockOfferPanel.h"
#include "scenes/RaceHud.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using Icon = IconTexture::Icon;
using L = RaceTexts::Label;
using H = RaceHud;

// Sizes are borrowed from RaceHud, so the end cards follow the other race screens when a button or
// text size changes there.
constexpr float kOutlineWidth = H::kOutlineWidth;
constexpr glm::vec2 kButton = H::kButton;
constexpr int kTitleSize = H::kTitleSize;
constexpr int kReadoutSize = H::kReadoutSize;
constexpr int kLineSize = H::kLineSize;
constexpr float kPlayIcon = 36.0f;
constexpr float kTouch = UiTheme::kTouchMin;
constexpr float kTwoLines = 150.0f;  // a long distance or time line wraps in some languages

UiPlacement at(A anchor, glm::vec2 position, glm::vec2 size) {
    return UiPlacement::at(anchor, position, size);
}

// Forwards to RaceHud's version, which shrinks the label to one line; the wrapper supplies kLight
// as the colour, so plain buttons can leave it out.
UiButton& labelledButton(UiBuilder& ui, const char* name, GameObject& parent,
                         const UiPlacement& place, std::string_view label,
                         const glm::vec4& color = UiTheme::kLight) {
    return RaceHud::labelledButton(ui, name, parent, place, label, color);
}

}  // namespace

// The three builders write separate fields of hud. Each hangs its panels directly on the canvas,
// so the order of the calls is also the order of those siblings.
void RaceEndPanels::build(UiBuilder& ui, GameObject& canvas, Component& race, RaceScreens& hud,
                          int lang) {
    buildStageCard(ui, canvas, race, hud, lang);
    buildEndless(ui, canvas, race, hud, lang);
    buildSurvival(ui, canvas, race, hud, lang);
}

void RaceEndPanels::buildStageCard(UiBuilder& ui, GameObject& canvas, Component& race,
                                   RaceScreens& hud, int lang) {
    GameObject& over =
        ui.panel("OverPanel", canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    // The panel is off before OverPanel is attached and stays off while its card is filled.
    // hud.overPanel is what the race uses to reach it later.
    over.setActive(false);
    over.addComponent<OverPanel>();
    hud.overPanel = &over;
    GameObject& card =
        ui.panel("Card", over, at(A::MiddleCenter, {0, 0}, {900, 560}), UiTheme::kCard)
            .gameObject();
    // Centred on the 900 wide card, the 480 wide result ends 690 from the left edge. The free-bike
    // button starts at 900 - 16 - 190 = 694, so widening either of them makes the two overlap.
    hud.winLoseText =
        &ui.text("Result", card, at(A::UpperCenter, {0, -24}, {480, 80}), "", kTitleSize);
    // Narrow, clear of the free-bike button in the corner: a long result shrinks.
    hud.winLoseText->setBestFit(true, kLineSize, kTitleSize);
    hud.endStars = &RaceHud::awardMarks(ui, card, "EndStars", -120);
    hud.prizeText = &ui.text("Prize", card, at(A::UpperCenter, {150, -200}, {300, 60}), "",
                             kReadoutSize, A::MiddleLeft, UiTheme::kAccent);
    // Coin and prize read as one line: the coin spans -66 to -14 around the card's centre line and
    // the prize text starts at 0. The coin is a separate object, so it has to be switched on along
    // with the text.
    hud.moneyImage = &IconImages::image(ui, "Tokens", card, Icon::Coin,
                                        at(A::UpperCenter, {-40, -200}, {52, 52}), UiTheme::kAccent)
                          .gameObject();
    hud.moneyImage->setActive(false);
    hud.buyText = &ui.text("Advice", card, at(A::UpperCenter, {0, -280}, {860, 44}), "", kLineSize);
    hud.Replay = &labelledButton(ui, "Replay", card, at(A::LowerLeft, {40, 30}, kButton),
                                 RaceTexts::label(L::Retry, lang))
                      .gameObject();
    // Occupies exactly the place of Replay with another label. It starts hidden, and whoever shows
    // it must hide Replay, or the two buttons lie on each other.
    hud.Replay2 = &labelledButton(ui, "Replay2", card, at(A::LowerLeft, {40, 30}, kButton),
                                  RaceTexts::label(L::Again, lang))
                       .gameObject();
    hud.Replay2->setActive(false);
    // Both variants start the same action, so swapping them changes only the wording.
    for (GameObject* retry : {hud.Replay, hud.Replay2}) {
        retry->getComponent<UiButton>()->onClick().addBinding(race, "Reload");
    }
    // The bonus passed here goes into the label: with kRetryBonus at 500 the button announces 500.
    // It sits one row, 100 units, above the plain retry and calls Reloads instead of Reload.
    UiButton& retryVideo =
        labelledButton(ui, "ReloadVideo", card, at(A::LowerLeft, {40, 130}, kButton),
                       RaceTexts::withBonus(L::Retry, lang, kRetryBonus));
    retryVideo.onClick().addBinding(race, "Reloads");
    IconImages::onButton(ui, retryVideo, Icon::Play, kPlayIcon);
    labelledButton(ui, "MainMenu", card, at(A::LowerCenter, {0, 130}, kButton),
                   RaceTexts::label(L::Menu, lang))
        .onClick()
        .addBinding(race, "MainMenu");
    // Same pattern as the rewarded retry: kNextBonus, 1000, goes into the label, and the click
    // calls NextLevels where the plain button below calls NextLevel.
    UiButton& nextVideo =
        labelledButton(ui, "NextLevelVideo", card, at(A::LowerRight, {-40, 130}, kButton),
                       RaceTexts::withBonus(L::Next, lang, kNextBonus), UiTheme::kGo);
    nextVideo.onClick().addBinding(race, "NextLevels");
    IconImages::onButton(ui, nextVideo, Icon::Play, kPlayIcon);
    labelledButton(ui, "Share", card, at(A::LowerCenter, {0, 30}, kButton),
                   RaceTexts::label(L::Share, lang))
        .onClick()
        .addBinding(race, "Shot");
    // Kept in hud like the two plain retries, so the race can still reach the button after the
    // build. The rewarded buttons are wired here and not stored.
    hud.nextLevelButton =
        &labelledButton(ui, "NextLevel", card, at(A::LowerRight, {-40, 30}, kButton),
                        RaceTexts::label(L::Next, lang), UiTheme::kGo)
             .gameObject();
    hud.nextLevelButton->getComponent<UiButton>()->onClick().addBinding(race, "NextLevel");
    UnlockOfferPanel::build(ui, over, race, hud, lang);
    // Needs the finished card, because the button that opens the claim panel is placed on it,
    // while the panel itself hangs on the canvas.
    buildClaimPanel(ui, canvas, card, lang);
}

// The publisher's claim panel, opened from the stage card: bikes 2 to 5 by video, or straight
// to the garage. Its words come from the overlay's language file, like the overlay's.
void RaceEndPanels::buildClaimPanel(UiBuilder& ui, GameObject& canvas, GameObject& endCard,
                                    int lang) {
    GameObject& claim =
        ui.panel("LinquPanel", canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    claim.setActive(false);
    GameObject& card =
        ui.panel("Card", claim, at(A::MiddleCenter, {0, 0}, {900, 520}), UiTheme::kCard)
            .gameObject();
    // Ties a text to a key of the language file. The texts start as a blank and LocalizationText
    // is given the key, which is why this panel uses no RaceTexts label for them.
    const auto follow = [](UiText& text, const char* key) -> UiText& {
        text.gameObject().addComponent<LocalizationText>().key = key;
        return text;
    };
    follow(ui.text("Title", card, at(A::UpperCenter, {0, -24}, {860, 80}), " ", kTitleSize),
           "claimTitle");
    GameObject& bikes =
        ui.node("Bikes", card, at(A::MiddleCenter, {0, 20}, {860, 160})).gameObject();
    auto& unlock = bikes.addComponent<BicyclePanel>();
    // Pointers to the component's own fields, in order of bike number, so the loop can fill them
    // by index. The order matters: k = 0 stores the button of kFirstBike in bikeTwo, k = 3 that of
    // kFirstBike + 3 in bikeFree.
    GameObject** slots[] = {&unlock.bikeTwo, &unlock.bikeThree, &unlock.bikeFrou, &unlock.bikeFree};
    for (int k = 0; k < 4; ++k) {
        const int bike = BicyclePanel::kFirstBike + k;
        // Subtracting 1.5 centres four buttons: x is -315, -105, 105 and 315. At 196 wide they
        // stand 14 apart and span 826 of the row's 860.
        UiButton& b =
            ui.button("Bike-" + std::to_string(bike), bikes,
                      at(A::MiddleCenter, {(static_cast<float>(k) - 1.5f) * 210, 0}, {196, 140}),
                      "", UiTheme::kGo);
        ui.text("Number", b.gameObject(), at(A::UpperCenter, {0, -8}, {180, 60}),
                "#" + std::to_string(bike), kReadoutSize);
        follow(ui.text("Label", b.gameObject(), at(A::LowerCenter, {0, 10}, {190, 60}), " ",
                       kLineSize),
               "unlockBike");
        *slots[k] = &b.gameObject();
    }
    // LinquPanel is attached while the panel is still off, and its three button pointers are set
    // below before anything can open it. No click is bound here; the component is only given the
    // buttons.
    auto& panel = claim.addComponent<LinquPanel>();
    UiButton& garage = ui.button("Garage", card, at(A::LowerLeft, {40, 30}, kButton), " ");
    // The caption is the button's own text child, so it is looked up and then tied to its key. The
    // dereference relies on that child being there.
    follow(*garage.gameObject().getComponentInChildren<UiText>(true), "toGarage");
    UiButton& go =
        ui.button("Continue", card, at(A::LowerRight, {-40, 30}, kButton), " ", UiTheme::kGo);
    follow(*go.gameObject().getComponentInChildren<UiText>(true), "continue");
    UiButton& close =
        ui.button("Close", card, at(A::UpperRight, {-12, -12}, {kTouch, kTouch}), "X");
    panel.chekuBtn = &garage.gameObject();
    panel.jixuBtn = &go.gameObject();
    panel.closeBtn = &close.gameObject();

    UiButton& open =
        labelledButton(ui, "FreeBike", endCard, at(A::UpperRight, {-16, -16}, {190, kTouch}),
                       RaceTexts::label(L::FreeBike, lang), UiTheme::kAccent);
    // The click may come long after this function has returned, so the listener keeps a handle and
    // not a reference. The handle is resolved at each click, and if the panel is gone nothing
    // happens.
    World* world = &canvas.world();
    const Handle target = claim.handle();
    open.onClick().addListener([world, target] {
        if (GameObject* o = world->resolve(target)) o->setActive(true);
    });
}

// Endless and Survival have no next level: their card keeps the stage card's retry, rewarded
// retry and menu buttons, in the same places and with the same labels.
GameObject& RaceEndPanels::openEndedPanel(UiBuilder& ui, GameObject& canvas, Component& race,
                                          const char* name, int lang) {
    GameObject& panel = ui.panel(name, canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    panel.setActive(false);
    panel.addComponent<OverPanel>();
    // The card must stay the first child of the panel: buildEndless and buildSurvival fetch it
    // with child(0) to add their lines.
    GameObject& card =
        ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {900, 560}), UiTheme::kCard)
            .gameObject();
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

void RaceEndPanels::buildEndless(UiBuilder& ui, GameObject& canvas, Component& race,
                                 RaceScreens& hud, int lang) {
    GameObject& endless = openEndedPanel(ui, canvas, race, "EndlessOverPanel", lang);
    hud.endlessOverPanel = &endless;
    // The card made by openEndedPanel, its panel's first child. The retry and menu buttons are
    // already on it and take up the lower part.
    GameObject& endlessCard = endless.transform().child(0).gameObject();
    hud.endMetersText = &ui.text("Meters", endlessCard,
                                 at(A::UpperCenter, {0, -24}, {860, kTwoLines}), "", kTitleSize);
    hud.recordText =
        &ui.text("Record", endlessCard, at(A::UpperCenter, {0, -180}, {860, 60}), "", kReadoutSize);
    hud.newRecordText = &ui.text("NewRecord", endlessCard, at(A::UpperCenter, {0, -250}, {860, 60}),
                                 "", kReadoutSize, A::MiddleCenter, UiTheme::kAccent);
    // These lines sit straight on the 3D view.
    for (UiText* line : {hud.endMetersText, hud.recordText, hud.newRecordText}) {
        line->setOutline(UiTheme::kOutline, kOutlineWidth);
    }
}

void RaceEndPanels::buildSurvival(UiBuilder& ui, GameObject& canvas, Component& race,
                                  RaceScreens& hud, int lang) {
    GameObject& survival = openEndedPanel(ui, canvas, race, "SurvivalOverPanel", lang);
    hud.survivalOverPanel = &survival;
    // Fetched by position as in buildEndless, so it depends on the same child order.
    GameObject& survivalCard = survival.transform().child(0).gameObject();
    hud.endTimeText = &ui.text("Time", survivalCard, at(A::UpperCenter, {0, -24}, {860, kTwoLines}),
                               "", kTitleSize);
    // A video that lengthens the stored Survival record by a minute, offered where the record
    // was just measured.
    UiButton& record = ui.button("TimeAddBtn", survivalCard, at(A::LowerRight, {-40, 130}, kButton),
                                 "RECORD +60s", UiTheme::kAccent);
    // The receiver is a TimeAddBtn on the button itself, so this click does not go to race as
    // those of the shared buttons do. The button takes the free place above the menu button.
    record.onClick().addBinding(record.gameObject().addComponent<TimeAddBtn>(), "TimeAdd");
    hud.earnedText = &ui.text("Earned", survivalCard, at(A::UpperCenter, {0, -180}, {860, 60}), "",
                              kReadoutSize, A::MiddleCenter, UiTheme::kAccent);
    for (UiText* line : {hud.endTimeText, hud.earnedText})
        line->setOutline(UiTheme::kOutline, kOutlineWidth);
}

}  // namespace velorun
