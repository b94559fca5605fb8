/*
 * Builds the menu's main view and the token balance. The column of buttons comes from a table
 * whose order decides each button's place, through a small function that turns an index into a
 * position. Mode buttons hand their label to a menu field so the text can be set later, while the
 * others carry a caption. The balance hangs from the canvas and not from the main panel, so hiding
 * that panel leaves it on screen.
 */
#include "scenes/MenuMainBuilder.h"

#include "art/IconImages.h"
#include "menu/MenuController.h"
#include "menu/MenuTexts.h"
#include "platform/GameObject.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "publisher/MainPanel.h"
#include "scenery/StargazerDelta.h"
#include "scenes/MenuUiContext.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using L = MenuTexts::Label;
using Icon = IconTexture::Icon;
using Context = MenuUiContext;
constexpr auto at = &UiPlacement::at;
// Two columns of four: each button a finger wide, the whole block clear of the title.
constexpr glm::vec2 kMenuButton{250.0f, UiTheme::kTouchMin};
// Rows and columns together size the button block. They make room for eight buttons; a ninth would
// start a third column outside it.
constexpr int kRows = 4;
constexpr int kColumns = 2;
// Distance from one button to the next: 250 wide plus a gap of 10 makes 260 across.
constexpr glm::vec2 kStep = kMenuButton + glm::vec2(10.0f);
constexpr float kCoinPulse = 1.15f;

// Down the first column, then the second.
glm::vec2 place(int index) {
    // Division gives the column and the remainder the row: index 5 is column 1, row 1, so x is 260
    // and y is one step down. Y is negated because positions run downwards from the upper edge.
    return {static_cast<float>(index / kRows) * kStep.x,
            -static_cast<float>(index % kRows) * kStep.y};
}

}  // namespace

// The panel stays active after building, unlike the map, kit, settings and records panels, which
// switch themselves off at the end.
void MenuMainBuilder::buildMainPanel(Context& c) {
    GameObject& main = c.ui.node("MainPanel", c.canvas, UiPlacement::fill()).gameObject();
    main.addComponent<MainPanel>();
    c.menu.mainPanel = &main;
    // As solid as the other cards: the start arch stands behind it.
    c.ui.panel("TitleBand", main, at(A::UpperLeft, {30, -22}, {560, 150}), UiTheme::kCard);
    UiText& title = c.text("Title", main, at(A::UpperLeft, {50, -30}, {700, 90}), "VELORUN",
                           UiTheme::kLogoSize, A::MiddleLeft, UiTheme::kText);
    title.setFontStyle(UiText::Style::Bold);
    c.caption(c.text("Subtitle", main, at(A::UpperLeft, {54, -118}, {700, 40}), "ROAD CYCLING TOUR",
                     UiTheme::kSmallSize + 4, A::MiddleLeft, UiTheme::kAccent),
              L::Subtitle);
    // No gap follows the last button, so one is taken off each total: 2 * 260 - 10 = 510 across.
    GameObject& column = c.ui.node("Buttons", main,
                                   at(A::UpperLeft, {50, -190},
                                      kStep * glm::vec2(kColumns, kRows) - glm::vec2(10.0f)))
                             .gameObject();
    struct Entry {
        const char* name;
        // Null leaves the button without an operation, and the loop below then disables it.
        const char* op;
        glm::vec4 color;
        UiText* MenuWidgets::*label;  // or the caption when the menu names no field
        // Entries that name a label field put L::Count here; the rest give the caption to show.
        L caption;
        const char* text;
    };
    // The first four entries fill the left column from the top and the last four the right one, so
    // reordering the table moves the buttons.
    const Entry entries[] = {
        {"Tour", "LoadLevelPanel", UiTheme::kPrimary, &MenuWidgets::storylabel, L::Count, "TOUR"},
        {"Endless", "Endless", UiTheme::kSecondary, &MenuWidgets::endlessLabel, L::Count,
         "ENDLESS MODE"},
        {"Survival", "Survival", UiTheme::kSecondary, &MenuWidgets::survivalLabel, L::Count,
         "SURVIVAL MODE"},
        // No rivals online yet: the mode is shown, but cannot be chosen.
        {"Multiplayer", nullptr, UiTheme::kSecondary, &MenuWidgets::multiplayerlabel, L::Count,
         "MULTIPLAYER"},
        {"Garage", "Taller", UiTheme::kGo, nullptr, L::Garage, "GARAGE"},
        {"Kit", "Clothes", UiTheme::kGo, nullptr, L::Kit, "KIT"},
        {"Records", "Records", UiTheme::kDark, nullptr, L::Records, "RECORDS"},
        {"SettingsButton", "Settings", UiTheme::kDark, nullptr, L::Settings, "SETTINGS"},
    };
    int index = 0;
    for (const Entry& e : entries) {
        UiButton& b = c.button(e.name, column, at(A::UpperLeft, place(index++), kMenuButton),
                               e.text, e.op, e.color, e.caption);
        // The member pointer is applied to the menu struct of this scene. The test is needed
        // because the garage, kit, records and settings entries have none.
        if (e.label) c.menu.*e.label = c.label(b);
        // Long mode names shrink to the button, on one line.
        c.label(b)->setWrap(false);
        c.label(b)->setBestFit(true, UiTheme::kFitFloor, UiTheme::kButtonSize);
        if (!e.op) b.setInteractable(false);
    }
    // Its lower edge at 150 clears the advice card, which reaches from 30 to 140 above the bottom.
    UiButton& free =
        c.button("FreeTokens", main, at(A::LowerRight, {-30, 150}, {300, UiTheme::kTouchMin}),
                 "GET MORE TOKENS", "FreeCoins", UiTheme::kGo);
    c.menu.GETMORETOKENS = c.label(free);
    c.menu.GETMORETOKENS->setBestFit(true, 12, UiTheme::kSmallSize);
    // The help button gets no operation here; its address goes into the context, not into the
    // menu's widgets.
    c.help = &c.button("Help", main, at(A::UpperLeft, {604, -38}, glm::vec2(UiTheme::kTouchMin)),
                       "?", nullptr, UiTheme::kSecondary);
    GameObject& hint =
        c.ui.panel("Hint", main, at(A::LowerRight, {-30, 30}, {560, 110}), UiTheme::kCard)
            .gameObject();
    c.menu.hintMain = &c.text("HintTitle", hint, at(A::UpperLeft, {16, -8}, {520, 34}), "ADVICE",
                              UiTheme::kSmallSize + 2, A::MiddleLeft, UiTheme::kAccent);
    // Left empty, since the advice itself is set through the menu field.
    c.menu.hint3Label = &c.text("HintText", hint, at(A::LowerLeft, {16, 8}, {530, 62}), "",
                                UiTheme::kSmallSize, A::UpperLeft);
}

void MenuMainBuilder::buildTokens(Context& c) {
    GameObject& box =
        c.ui.panel("Tokens", c.canvas, at(A::UpperRight, {-30, -24}, {250, 70}), UiTheme::kCard)
            .gameObject();
    // The balance's coin breathes, so the eye finds the tokens.
    IconImages::image(c.ui, "Coin", box, Icon::Coin, at(A::MiddleLeft, {14, 0}, {42, 42}),
                      UiTheme::kAccent)
        .gameObject()
        .addComponent<StargazerDelta>()
        .Scale = kCoinPulse;
    // The text is 170 wide and ends 18 from the right edge of the 250 box, so it starts at 62,
    // clear of the coin, which ends at 56.
    c.menu.moneyText = &c.text("Money", box, at(A::MiddleRight, {-18, 0}, {170, 60}), "0",
                               UiTheme::kHeadSize, A::MiddleRight, UiTheme::kAccent);
}

}  // namespace velorun
