/*
 * Builds the garage screen as one root with two children: an overview with a heading, and the
 * controls for a single bike. The root and the controls start switched off while the overview
 * stays on, so switching on the root alone shows the overview. The controls card holds name,
 * price, three stat blocks and the action buttons, and the parts that change are kept as pointers
 * in c.menu.
 */
#include "scenes/MenuGarageBuilder.h"

#include "art/IconImages.h"
#include "menu/MenuController.h"
#include "menu/MenuTexts.h"
#include "platform/GameObject.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "scenes/MenuUiContext.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using L = MenuTexts::Label;
using Icon = IconTexture::Icon;
using Context = MenuUiContext;
constexpr auto at = &UiPlacement::at;

}  // namespace

void MenuGarageBuilder::buildExpoPanel(Context& c) {
    GameObject& expo = c.ui.node("ExpoPanel", c.canvas, UiPlacement::fill()).gameObject();
    c.menu.expoPanel = &expo;
    GameObject& overview = c.ui.node("Overview", expo, UiPlacement::fill()).gameObject();
    c.menu.selectBikeLabel = &c.text("SelectBike", overview, at(A::UpperLeft, {50, -30}, {800, 70}),
                                     "SELECT YOUR BIKE", UiTheme::kTitleSize, A::MiddleLeft);
    c.menu.selectBikeLabel->setFontStyle(UiText::Style::Bold);
    c.back(overview, "BackExpo");
    // The controls hang under the same root as the overview, so hiding the root hides both, yet
    // each can be switched by itself.
    buildBikeControls(c, expo);
    expo.setActive(false);
}

void MenuGarageBuilder::buildBikeControls(Context& c, GameObject& expo) {
    // A plain node around the card and the Back button, so one switch covers both.
    GameObject& controls = c.ui.node("BikeControls", expo, UiPlacement::fill()).gameObject();
    GameObject& card =
        c.ui.panel("Card", controls, at(A::MiddleLeft, {30, -10}, {540, 560}), UiTheme::kCard)
            .gameObject();
    c.menu.bikeName = &c.text("BikeName", card, at(A::UpperLeft, {24, -16}, {380, 60}), "",
                              UiTheme::kHeadSize + 4, A::MiddleLeft);
    c.menu.bikeName->setFontStyle(UiText::Style::Bold);
    c.menu.bikePrice = &c.text("BikePrice", card, at(A::UpperRight, {-24, -16}, {140, 60}), "",
                               UiTheme::kHeadSize, A::MiddleRight, UiTheme::kAccent);
    // The blocks sit 120 apart. The last argument picks the texts and the upgrade action inside
    // buildStat, so it must match the ability the result is stored under.
    c.menu.ability1 = &buildStat(c, card, -90.0f, 0);
    c.menu.ability2 = &buildStat(c, card, -210.0f, 1);
    c.menu.ability3 = &buildStat(c, card, -330.0f, 2);
    // Buy, Use and the Equipped text all occupy the same rectangle, so only one of them should be
    // visible at a time; the pointers kept here let the menu choose.
    c.menu.buyButton =
        &c.button("Buy-1", card, at(A::LowerLeft, {24, 24}, {250, UiTheme::kTouchMin}), "BUY",
                  "BuyBike", UiTheme::kGo, L::Buy)
             .gameObject();
    // No label is passed, unlike for Buy.
    UiButton& use = c.button("Use-1", card, at(A::LowerLeft, {24, 24}, {250, UiTheme::kTouchMin}),
                             "EQUIP", "UseBike", UiTheme::kPrimary);
    c.menu.useButton = &use.gameObject();
    // The button's own text is kept apart from the button, so its words can change without
    // rebuilding it.
    c.menu.equipLabel = use.gameObject().getComponentInChildren<UiText>();
    c.menu.equippedLabel =
        &c.text("Equipped", card, at(A::LowerLeft, {24, 24}, {250, UiTheme::kTouchMin}), "EQUIPED",
                UiTheme::kHeadSize, A::MiddleCenter, UiTheme::kAccent);
    // Shares the bottom row: the left button ends at 24 + 250 = 274, and this one starts at 540 -
    // 24 - 230 = 286, which leaves 12 between them.
    UiButton& videoUnlock =
        c.button("VideoUnlock", card, at(A::LowerRight, {-24, 24}, {230, UiTheme::kTouchMin}),
                 "WATCH", "BuyBikes", UiTheme::kSecondary, L::Watch);
    IconImages::onButton(c.ui, videoUnlock, Icon::Play, Context::kPlayIcon);
    c.menu.buysBtn = &videoUnlock.gameObject();
    // Hidden at first, so the card opens without this offer until it is switched on through
    // c.menu.buysBtn.
    c.menu.buysBtn->setActive(false);
    // Passes the same BackExpo action as the overview's back button, so that action has to tell
    // which of the two views is open.
    Context::backKey(
        c.button("Back", controls, at(A::LowerRight, {-40, 30}, {220, UiTheme::kTouchMin}), "BACK",
                 "BackExpo", UiTheme::kDark, L::Back),
        UiBackKey::kPanel);
    controls.setActive(false);
}

// Builds one stat block: heading and value side by side at height y, and below them a row of
// segments with an upgrade button. The stat number indexes three-entry arrays, so it must be 0, 1
// or 2. The returned group is the segment row, not the whole block.
GameObject& MenuGarageBuilder::buildStat(Context& c, GameObject& card, float y, int stat) {
    UiText* MenuWidgets::*heading[] = {&MenuWidgets::speedLabel, &MenuWidgets::accelerationLabel,
                                       &MenuWidgets::turnLabel};
    UiText* MenuWidgets::*line[] = {&MenuWidgets::maxSpeedText, &MenuWidgets::maxAccelText,
                                    &MenuWidgets::maxTurnText};
    const char* names[] = {"SPEED", "ACCELERATION", "TURN RATIO"};
    // The array holds pointers to members, so one line of code fills whichever heading belongs to
    // this stat.
    c.menu.*heading[stat] =
        &c.text(std::string(names[stat]) + "Label", card, at(A::UpperLeft, {24, y}, {260, 34}),
                names[stat], UiTheme::kSmallSize, A::MiddleLeft, UiTheme::kAccent);
    c.menu.*line[stat] =
        &c.text(std::string(names[stat]) + "Line", card, at(A::UpperRight, {-24, y}, {260, 34}), "",
                UiTheme::kSmallSize, A::MiddleRight);
    GameObject& group = c.ui.node(std::string("Ability") + std::to_string(stat + 1), card,
                                  at(A::UpperLeft, {24, y - 40}, {512, UiTheme::kTouchMin}))
                            .gameObject();
    // Segments are 58 wide and start 66 apart, which leaves gaps of 8. The button starts at 512 -
    // 150 = 362; five segments end at 4 * 66 + 58 = 322, but a sixth would end at 388 and run
    // under it. They take their first look from c.menu.bar1, which must be set by now.
    for (int s = 0; s < MenuController::kStatSegments; ++s) {
        c.ui.panel("Segment-" + std::to_string(s + 1), group,
                   at(A::MiddleLeft, {static_cast<float>(s) * 66.0f, 0}, {58, 30}), c.menu.bar1);
    }
    const char* ops[] = {"IncreaseSpeed", "IncreaseAccel", "IncreaseTurn"};
    // Added after the segments, so child numbers from 0 match the segments and the button comes
    // last.
    c.button("Improve", group, at(A::MiddleRight, {0, 0}, {150, UiTheme::kTouchMin}), "100",
             ops[stat], UiTheme::kGo);
    return group;
}

}  // namespace velorun
