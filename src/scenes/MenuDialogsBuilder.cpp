/*
 * Builds the menu's pop-ups as object trees under the canvas and leaves each one switched off.
 * Pointers to the panels and to the texts that change are stored in c.menu, through which the menu
 * can fill and show them later. The builders share only the context, so c.menu and c.canvas must
 * be ready before they are called.
 */
#include "scenes/MenuDialogsBuilder.h"

#include "art/IconImages.h"
#include "menu/MenuController.h"
#include "menu/MenuTexts.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "publisher/GetTokenPanel.h"
#include "publisher/InfoPanel.h"
#include "publisher/closeBtn.h"
#include "publisher/shuomPanel.h"
#include "scenes/MenuUiContext.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using L = MenuTexts::Label;
using Icon = IconTexture::Icon;
using Context = MenuUiContext;
// A short name for one static function. Calls through a pointer get no default arguments, and auto
// works here only while the function has no overloads.
constexpr auto at = &UiPlacement::at;

}  // namespace

void MenuDialogsBuilder::buildFreeTokens(Context& c) {
    GameObject& panel = c.dialog("AdPanel");
    panel.addComponent<GetTokenPanel>();
    c.menu.adPanel = &panel;
    GameObject& card = c.dialogCard(panel, {720, 400});
    IconImages::image(c.ui, "Coin", card, Icon::Coin, at(A::UpperCenter, {0, -24}, {56, 56}),
                      UiTheme::kAccent);
    // Created empty, as are the other texts here that have no fixed words; the pointer kept in
    // c.menu is the way to fill them.
    c.menu.noMoneyText = &c.text("NoMoney", card, at(A::UpperCenter, {0, -96}, {660, 60}), "",
                                 UiTheme::kHeadSize, A::MiddleCenter, UiTheme::kAccent);
    c.menu.getMoneyText = &c.text("GetMoney", card, at(A::UpperCenter, {0, -170}, {660, 70}), "",
                                  UiTheme::kButtonSize);
    // Shown instead of the two above when the player asked for tokens himself.
    c.menu.freeCoinsLabel =
        &c.text("FreeCoinsLabel", card, at(A::UpperCenter, {0, -110}, {660, 120}), "",
                UiTheme::kHeadSize - 4);
    // Starts hidden because it shares its place with the two texts above: it covers 110 to 230
    // below the card's top, and they cover 96 to 156 and 170 to 240.
    c.menu.freeCoinsLabel->gameObject().setActive(false);
    // The two buttons are 260 wide and centred 150 to either side of the middle, so they span -280
    // to -20 and 20 to 280, with a gap of 40.
    IconImages::onButton(
        c.ui,
        c.button("AdYes", card, at(A::LowerCenter, {-150, 36}, {260, UiTheme::kTouchMin}), "WATCH",
                 "AdYes", UiTheme::kGo, L::Watch),
        Icon::Play, Context::kPlayIcon);
    // Ties the back key to the closing button, with the kDialog rank that the pop-ups use.
    Context::backKey(
        c.button("AdNo", card, at(A::LowerCenter, {150, 36}, {260, UiTheme::kTouchMin}), "CLOSE",
                 "AdNo", UiTheme::kDark, L::Close),
        UiBackKey::kDialog);
    // Hidden once the tree is complete; c.menu.adPanel is the handle for showing it.
    panel.setActive(false);
}

void MenuDialogsBuilder::buildReward(Context& c) {
    GameObject& panel = c.dialog("RewardPanel");
    // The notice of tokens granted is the information panel the host hears about.
    panel.addComponent<InfoPanel>();
    c.menu.rewardPanel = &panel;
    GameObject& card = c.dialogCard(panel, {600, 360});
    c.menu.rewardText = &c.text("RewardTitle", card, at(A::UpperCenter, {0, -30}, {540, 60}), "",
                                UiTheme::kHeadSize + 4);
    c.menu.rewardText->setFontStyle(UiText::Style::Bold);
    IconImages::image(c.ui, "Coin", card, Icon::Coin, at(A::MiddleCenter, {-90, 10}, {64, 64}),
                      UiTheme::kAccent);
    // The coin ends at -90 + 32 = -58 and this box starts at 50 - 100 = -50. Aligned left, the
    // number stays beside the coin whatever its length.
    c.menu.prizeText = &c.text("Prize", card, at(A::MiddleCenter, {50, 10}, {200, 90}), "",
                               UiTheme::kPrizeSize, A::MiddleLeft, UiTheme::kAccent);
    Context::backKey(
        c.button("CloseReward", card, at(A::LowerCenter, {0, 30}, {240, UiTheme::kTouchMin}),
                 "CLOSE", "CloseReward", UiTheme::kGo, L::Close),
        UiBackKey::kDialog);
    panel.setActive(false);
}

void MenuDialogsBuilder::buildDescription(Context& c) {
    GameObject& panel = c.dialog("ShuomPanel");
    panel.addComponent<shuomPanel>();
    c.menu.shuomPanel = &panel;
    GameObject& card = c.dialogCard(panel, {820, 420});
    UiText& title = c.text("Title", card, at(A::UpperCenter, {0, -24}, {760, 64}),
                           "Game Description", UiTheme::kHeadSize + 4);
    title.setFontStyle(UiText::Style::Bold);
    // The three description texts go into the menu's numbered table, so their words can be
    // replaced by index; the English given here is what they start with.
    c.menu.texts[Context::kDescriptionTitle] = &title;
    c.menu.texts[Context::kDescriptionBody] =
        &c.text("Body", card, at(A::MiddleCenter, {0, 10}, {720, 180}),
                "Ride your road bike, defeat all your opponents and reach the finish line!",
                UiTheme::kButtonSize);
    // The nullptr leaves out the action name that the other buttons pass, because this click is
    // bound to the closeBtn below.
    UiButton& yes = c.button("Yes", card, at(A::LowerCenter, {0, 30}, {240, UiTheme::kTouchMin}),
                             "YES", nullptr, UiTheme::kGo);
    c.menu.texts[Context::kDescriptionYes] = c.label(yes);
    Context::backKey(yes, UiBackKey::kDialog);
    // Opened from the main view: closing it is back there, which the host hears again.
    closeBtn& close = yes.gameObject().addComponent<closeBtn>();
    // The target is the whole panel, not the card, so the dialog's cover is closed along with it.
    close.target = &panel;
    yes.onClick().addBinding(close, "Close");
    // c.help may be null, and then nothing is hooked up here to open the dialog. The help button
    // therefore has to be created before this runs.
    if (c.help) Context::showOnClick(*c.help, c.engine.world(), panel, true);
    panel.setActive(false);
}

void MenuDialogsBuilder::buildLoading(Context& c) {
    // Placed straight on the canvas with an opaque-style cover of its own instead of going through
    // c.dialog, as it has no card and no button to close it.
    GameObject& panel =
        c.ui.panel("LoadingPanel", c.canvas, UiPlacement::fill(), UiTheme::kCover).gameObject();
    c.menu.loadingPanel = &panel;
    // Children 0-4: the five pictures, each a tip on its own colour.
    UiText* MenuWidgets::*hints[] = {&MenuWidgets::hint1Label, &MenuWidgets::hint2Label,
                                     &MenuWidgets::hint4LabelA, &MenuWidgets::hint4LabelB,
                                     &MenuWidgets::hint5Label};
    const glm::vec4 colors[] = {UiTheme::kPrimary,
                                UiTheme::kSecondary,
                                UiTheme::kGo,
                                {0.55f, 0.3f, 0.7f, 1},
                                UiTheme::kAccent};
    // Both arrays hold five entries, so kLoadingPictures must not be larger. The third and fourth
    // pictures take hint4LabelA and hint4LabelB.
    for (int k = 0; k < MenuController::kLoadingPictures; ++k) {
        // The factor scales alpha as well: {0.55, 0.3, 0.7, 1} becomes {0.44, 0.24, 0.56, 0.8},
        // slightly see-through.
        GameObject& picture = c.ui.panel("Picture-" + std::to_string(k + 1), panel,
                                         at(A::MiddleCenter, {0, 40}, {900, 300}), colors[k] * 0.8f)
                                  .gameObject();
        UiText& hint = c.text("Hint", picture, UiPlacement::stretch(40, 20, 40, 20), "",
                              UiTheme::kHeadSize, A::MiddleCenter);
        c.menu.*hints[k] = &hint;
        // Every picture starts hidden, so whoever shows the panel must also switch one on.
        picture.setActive(false);
    }
    c.text("Loading", panel, at(A::LowerCenter, {0, 80}, {600, 60}), "LOADING...",
           UiTheme::kHeadSize, A::MiddleCenter, UiTheme::kAccent);
    // Child 5 is the text just created, since the pictures took 0 to 4. Another number of
    // pictures, or a child added before this text, would make the lookup miss it. The pair ties
    // the text to its label for captions.
    c.menu.captions.emplace_back(panel.transform().child(5).gameObject().getComponent<UiText>(),
                                 static_cast<int>(L::Loading));
    panel.setActive(false);
}

}  // namespace velorun
