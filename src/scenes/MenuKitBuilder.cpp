/*
 * Lays out the screen where the player recolours the two garments, and the dialog that asks for
 * payment when a kit is saved. The panel builder calls one shared garment routine twice and then
 * adds the colour picker, which starts hidden. Widgets that change later are handed over through
 * the context's menu struct, either in named fields or in its texts table, and buttons carry the
 * name of the operation they trigger. The texts table must be sized and the picker texture set
 * before the panel is built. Panel and dialog are both left inactive.
 */
#include "scenes/MenuKitBuilder.h"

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
#include "publisher/CustomPanel.h"
#include "scenes/MenuUiContext.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using L = MenuTexts::Label;
using Icon = IconTexture::Icon;
using Context = MenuUiContext;
// Default arguments are lost through a function pointer, so each call has to give alignment,
// position and size.
constexpr auto at = &UiPlacement::at;
constexpr float kRow = UiTheme::kTouchMin;

}  // namespace

void MenuKitBuilder::buildCustomPanel(Context& c) {
    GameObject& panel = c.ui.node("CustomPanel", c.canvas, UiPlacement::fill()).gameObject();
    panel.addComponent<CustomPanel>();
    c.menu.customPanel = &panel;
    UiText& title = c.text("KitTitle", panel, at(A::UpperLeft, {50, -30}, {700, 70}), "KIT",
                           UiTheme::kTitleSize, A::MiddleLeft);
    title.setFontStyle(UiText::Style::Bold);
    c.caption(title, L::Kit);
    GameObject& card =
        c.ui.panel("Card", panel, at(A::UpperLeft, {30, -104}, {520, 560}), UiTheme::kCard)
            .gameObject();
    // Rows of the card step down by 84: the jersey's title at -16, its colours at -100, the copy
    // buttons at -184, the shorts' title at -268 and their colours at -352. Moving one row means
    // moving those below it too.
    buildGarment(c, card, -16.0f, true);
    // Copying: each button names where the colours go.
    const struct {
        // Doubles as the operation name, so renaming the object also changes what the button
        // calls.
        const char* name;
        const char* text;
        L caption;
        float x;
    } copies[] = {{"CopyMaillot", "MAILLOT > CULOTE", L::CopyToCulote, 24.0f},
                  {"CopyCulote", "CULOTE > MAILLOT", L::CopyToMaillot, 266.0f}};
    for (const auto& copy : copies) {
        UiButton& b = c.button(copy.name, card, at(A::UpperLeft, {copy.x, -184}, {230, kRow}),
                               copy.text, copy.name, UiTheme::kSecondary, copy.caption);
        c.label(b)->setBestFit(true, 12, UiTheme::kSmallSize);
    }
    buildGarment(c, card, -268.0f, false);
    UiButton& save = c.button("Save", card, at(A::LowerLeft, {24, 20}, {472, kRow}), "SAVE CHANGES",
                              "Save", UiTheme::kGo);
    c.menu.saveLabel = c.label(save);
    // The card takes the panel's left edge down to the bottom.
    c.back(panel, "BackMenu", true);
    buildPicker(c, panel);
    panel.setActive(false);
}

// Fills two rows of the card, the first with its top edge at y. The garment word prefixes object
// names and operations alike, so the jersey's arrows call MaillotLeft and MaillotRight and its
// first colour calls Maillot1Change.
void MenuKitBuilder::buildGarment(Context& c, GameObject& card, float y, bool jersey) {
    const std::string garment = jersey ? "Maillot" : "Culote";
    UiText& title = c.text(garment + "Title", card, at(A::UpperLeft, {24, y}, {200, kRow}),
                           jersey ? "MAILLOT" : "CULOTE", UiTheme::kHeadSize - 4, A::MiddleLeft,
                           UiTheme::kAccent);
    title.setFontStyle(UiText::Style::Bold);
    c.menu.texts[jersey ? Context::kMaillotTitle : Context::kCuloteTitle] = &title;
    c.button(garment + "Left", card, at(A::UpperLeft, {232, y}, {kRow, kRow}), "<",
             (garment + "Left").c_str(), UiTheme::kDark);
    c.menu.texts[jersey ? Context::kMaillotNumber : Context::kCuloteNumber] =
        &c.text(garment + "Number", card, at(A::UpperLeft, {312, y}, {104, kRow}), "",
                UiTheme::kButtonSize);
    // "10 / 10" on one line between the arrows.
    UiText* number = c.menu.texts[jersey ? Context::kMaillotNumber : Context::kCuloteNumber];
    number->setWrap(false);
    number->setBestFit(true, UiTheme::kFitFloor, UiTheme::kButtonSize);
    c.button(garment + "Right", card, at(A::UpperLeft, {420, y}, {kRow, kRow}), ">",
             (garment + "Right").c_str(), UiTheme::kDark);
    // The garment picks the row and the colour the column: the shorts' second colour, at [1][1],
    // lands in cc2.
    UiImage* MenuWidgets::*swatches[2][2] = {{&MenuWidgets::cm1, &MenuWidgets::cm2},
                                             {&MenuWidgets::cc1, &MenuWidgets::cc2}};
    // Just the first caption's index is chosen; the second is reached by adding k, so a garment's
    // two caption constants must stay consecutive.
    const std::size_t firstCaption = jersey ? Context::kMaillot1Caption : Context::kCulote1Caption;
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k + 1);
        const std::string op = garment + n + "Change";
        UiButton& b = c.button(
            garment + n, card,
            at(A::UpperLeft, {24.0f + 242.0f * static_cast<float>(k), y - 84}, {230, kRow}), "",
            op.c_str(), UiTheme::kDark);
        // A 70 by 58 frame around a 64 by 52 swatch leaves an edge of 3 on each side.
        GameObject& frame = c.ui.panel("Frame", b.gameObject(),
                                       at(A::MiddleLeft, {10, 0}, {70, 58}), UiTheme::kFrame)
                                .gameObject();
        c.menu.*swatches[jersey ? 0 : 1][k] =
            &c.ui.panel("Swatch", frame, at(A::MiddleCenter, {0, 0}, {64, 52}), UiTheme::kText);
        UiText& caption = c.text("Caption", b.gameObject(), at(A::MiddleRight, {-8, 0}, {136, 60}),
                                 garment + " " + n, UiTheme::kSmallSize);
        caption.setBestFit(true, 12, UiTheme::kSmallSize);
        c.menu.texts[firstCaption + static_cast<std::size_t>(k)] = &caption;
    }
}

// Three squares share one centre: a card of 352, a border of 328 and the image of 320, so 4 units
// of border show around the image and 12 of card around the border.
void MenuKitBuilder::buildPicker(Context& c, GameObject& parent) {
    GameObject& picker =
        c.ui.panel("Picker", parent, at(A::UpperLeft, {566, -110}, {352, 352}), UiTheme::kCard)
            .gameObject();
    c.menu.picker = &picker;
    // The border is decoration and gives up touches, so that it cannot take a press meant for the
    // picker.
    c.ui.panel("Border", picker, at(A::MiddleCenter, {0, 0}, {328, 328}), UiTheme::kFrame)
        .setRaycastTarget(false);
    // The controller's own constant names the touch area, which keeps both sides on one spelling.
    // The texture is read at this moment, so setting it afterwards would not reach the image.
    c.ui.image(std::string(MenuController::kPickerTouch), picker,
               at(A::MiddleCenter, {0, 0}, {320, 320}), UiSprite{c.menu.pickerTexture});
    // Switched off separately from the panel, so opening the designer does not open the picker
    // with it.
    picker.setActive(false);
}

void MenuKitBuilder::buildSaveDialog(Context& c) {
    GameObject& panel = c.dialog("ColorAdPanel");
    c.menu.colorAdPanel = &panel;
    GameObject& card = c.dialogCard(panel, {760, 460});
    // The pay button is a child of this text and sits below it, so the two belong together when
    // the dialog shows or hides the choice.
    UiText& question = c.text("UnlockColorGold", card, at(A::UpperCenter, {0, -40}, {560, 90}), "",
                              UiTheme::kButtonSize);
    c.menu.unlockColorGoldText = &question;
    // The pay button: child 0 its coin, child 1 its price.
    UiButton& pay = c.button("PayColor", question.gameObject(),
                             at(A::LowerCenter, {0, -80}, {260, UiTheme::kTouchMin}), "",
                             "PayColor", UiTheme::kGo);
    IconImages::image(c.ui, "Coin", pay.gameObject(), Icon::Coin,
                      at(A::MiddleLeft, {24, 0}, {36, 36}), UiTheme::kAccent);
    c.text("Price", pay.gameObject(), at(A::MiddleRight, {-24, 0}, {160, 60}), "",
           UiTheme::kButtonSize, A::MiddleRight);
    UiText& offer = c.text("UnlockColorAd", card, at(A::UpperCenter, {0, -250}, {680, 60}), "",
                           UiTheme::kSmallSize + 2);
    c.menu.unlockColorAdText = &offer;
    IconImages::onButton(c.ui,
                         c.button("WatchColor", offer.gameObject(),
                                  at(A::LowerCenter, {0, -80}, {260, UiTheme::kTouchMin}), "WATCH",
                                  "ShowRewardedAd3", UiTheme::kSecondary, L::Watch),
                         Icon::Play, Context::kPlayIcon);
    // The back key is tied to this button at the dialog level, so leaving that way declines the
    // payment just as a press does.
    Context::backKey(
        c.button("CloseColor", card, at(A::UpperRight, {-12, -12}, glm::vec2(UiTheme::kTouchMin)),
                 "X", "DontPayColor", UiTheme::kDark),
        UiBackKey::kDialog);
    GameObject& balance =
        c.ui.node("Balance", card, at(A::LowerRight, {-24, 18}, {240, 40})).gameObject();
    IconImages::image(c.ui, "Coin", balance, Icon::Coin, at(A::MiddleLeft, {0, 0}, {30, 30}),
                      UiTheme::kAccent);
    // This balance has a menu field of its own, while the one in the level unlock dialog is left
    // without.
    c.menu.equipationGoldText = &c.text("Gold", balance, UiPlacement::fill(), "0",
                                        UiTheme::kButtonSize, A::MiddleRight, UiTheme::kAccent);
    panel.setActive(false);
}

}  // namespace velorun
