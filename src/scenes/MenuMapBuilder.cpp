/*
 * Builds the level map, a second hidden layer of level buttons, and the dialog that offers to
 * unlock a level. The map creates its slots in a grid by index, each holding both an open face and
 * a lock cover, and then adds the hidden layer on the same panel. Slots get empty texts and dimmed
 * marks here, to be filled in from the profile and stage data. Much of the tree is meant to be
 * found by object name or child position, so names and the order of creation matter. Map and
 * dialog both end up inactive.
 */
#include "scenes/MenuMapBuilder.h"

#include "art/IconImages.h"
#include "menu/MenuController.h"
#include "menu/MenuTexts.h"
#include "menu/Tweener.h"
#include "platform/GameObject.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "publisher/UnlockLevelFinal.h"
#include "scenes/MenuUiContext.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using L = MenuTexts::Label;
using Icon = IconTexture::Icon;
using Context = MenuUiContext;
constexpr auto at = &UiPlacement::at;
constexpr int kSlotColumns = 8;
constexpr glm::vec2 kSlotSize{124.0f, 150.0f};
constexpr float kSlotGap = 10.0f;
// The marks just fit a slot of 124: stars start at 7, 35 and 63, the last ending at 87, and the
// cup starts at 124 - 7 - 24 = 93, which leaves 6 between them.
constexpr float kSlotMark = 24.0f;
constexpr float kSlotMarkGap = 4.0f;
constexpr float kMarkInset = 7.0f;
constexpr int kMapSlots = MenuUiContext::kMapSlots;

}  // namespace

void MenuMapBuilder::buildLevelMap(Context& c) {
    GameObject& panel =
        c.ui.panel("Panel21", c.canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    c.menu.Panel21 = &panel;
    UiText& mapTitle = c.text("MapTitle", panel, at(A::UpperLeft, {50, -30}, {700, 70}), "TOUR",
                              UiTheme::kPrizeSize, A::MiddleLeft);
    mapTitle.setFontStyle(UiText::Style::Bold);
    // The map is the tour itself: its title is the tour button's word.
    c.caption(mapTitle, L::Story);
    // Eight columns of 134 less the final gap make 1062. Three rows need 3 * 160 - 10 = 470,
    // within the fixed height of 480.
    const float width = kSlotColumns * (kSlotSize.x + kSlotGap) - kSlotGap;
    GameObject& map =
        c.ui.node("MapPanel", panel, at(A::MiddleLeft, {50, 0}, {width, 480})).gameObject();
    c.menu.mapPanel = &map;
    for (int i = 0; i < kMapSlots; ++i) buildSlot(c, map, i);
    buildPublisherLevels(c, panel);
    c.back(panel, "BackMenu");
    panel.setActive(false);
}

// Index 9 falls in row 1, column 1, which puts the slot at x 134 and y -160 under the name L-10.
void MenuMapBuilder::buildSlot(Context& c, GameObject& map, int i) {
    const int row = i / kSlotColumns;
    const int column = i % kSlotColumns;
    const glm::vec2 pos{static_cast<float>(column) * (kSlotSize.x + kSlotGap),
                        -static_cast<float>(row) * (kSlotSize.y + kSlotGap)};
    // The slots share one operation, LaunchLevel, so the object name is what tells them apart.
    UiButton& slot = c.button("L-" + std::to_string(i + 1), map, at(A::UpperLeft, pos, kSlotSize),
                              "", "LaunchLevel", UiTheme::kSlot);
    auto& tween = slot.gameObject().addComponent<Tweener>();
    // The slot's scale moves between a little under and a little over its full size, and the gap
    // of 10 leaves room for the growth: 3 percent of 124 is under 4.
    tween.minSize = 0.95f;
    tween.maxSize = 1.03f;
    tween.tweenSpeed = 0.15f;
    // Holds what an unlocked slot shows. Neither this node nor the lock cover is switched off
    // here, so the choice between them is left to the menu.
    GameObject& open = c.ui.node("Open", slot.gameObject(), UiPlacement::fill()).gameObject();
    // Three award stars from the left, the cup at the right, none touching.
    for (int s = 0; s < 3; ++s) {
        const float x = kMarkInset + static_cast<float>(s) * (kSlotMark + kSlotMarkGap);
        IconImages::image(c.ui, "Star-" + std::to_string(s + 1), open, Icon::Star,
                          at(A::UpperLeft, {x, -kMarkInset}, {kSlotMark, kSlotMark}),
                          UiTheme::kDimMark);
    }
    IconImages::image(c.ui, "Cup", open, Icon::Cup,
                      at(A::UpperRight, {-kMarkInset, -kMarkInset}, {kSlotMark, kSlotMark}),
                      UiTheme::kDimMark);
    UiText& label = c.text("Stage", open, at(A::MiddleCenter, {0, 4}, {118, 40}), "",
                           UiTheme::kSmallSize, A::MiddleCenter);
    label.setBestFit(true, 12, UiTheme::kSmallSize);
    label.setFontStyle(UiText::Style::Bold);
    // Length hangs from the stage name and the type icon from the length, so the three move as one
    // group.
    UiText& length = c.text("Length", label.gameObject(), at(A::LowerCenter, {10, -46}, {90, 30}),
                            "", UiTheme::kSmallSize - 2, A::MiddleLeft, UiTheme::kAccent);
    // The sprite is empty until the stage type is known; keeping the aspect stops an icon of
    // another shape from being stretched.
    c.ui.image("Type", length.gameObject(), at(A::MiddleLeft, {-28, 0}, {24, 24}), UiSprite{})
        .setPreserveAspect(true);
    // Created after the open node and filling the slot, so it covers the marks and the stage name.
    GameObject& cover =
        c.ui.panel("Lock", slot.gameObject(), UiPlacement::fill(), UiTheme::kLock).gameObject();
    IconImages::image(c.ui, "Padlock", cover, Icon::Padlock, at(A::MiddleCenter, {0, 10}, {60, 60}),
                      UiTheme::kAccent);
    // Shows the index itself, one less than the number in the slot's name: L-5 reads 4.
    c.text("Number", cover, at(A::LowerCenter, {0, 8}, {120, 30}), i == 0 ? "0" : std::to_string(i),
           UiTheme::kSmallSize, A::MiddleCenter, UiTheme::kMuted);
}

void MenuMapBuilder::buildPublisherLevels(Context& c, GameObject& parent) {
    // The publisher's level-select layer: its own open markers, lock covers and buttons,
    // gated by "levels" + i. Hidden on the desktop; the flags still follow the profile.
    GameObject& layer =
        c.ui.node("PublisherLevels", parent, at(A::LowerCenter, {0, 10}, {1100, 60})).gameObject();
    for (int i = 0; i < kMapSlots; ++i) {
        // Steps of 50 centred on the layer: with 22 slots the buttons run from -525 to 21 * 50 -
        // 525 = 525.
        const glm::vec2 pos{static_cast<float>(i) * 50.0f - 525.0f, 0.0f};
        UiButton& b = c.button("LS-" + std::to_string(i + 1), layer,
                               at(A::MiddleCenter, pos, {46, 46}), "", nullptr, UiTheme::kSlot);
        GameObject& open = c.ui.node("Open", b.gameObject(), UiPlacement::fill()).gameObject();
        GameObject& locked =
            c.ui.panel("Locked", b.gameObject(), UiPlacement::fill(), UiTheme::kLock).gameObject();
        // Four lists grow by one entry per pass, so the same index means the same level in each.
        // Since they are appended to and not cleared, a second build on the same widgets would
        // break that match.
        c.menu.Unlocklevels.push_back(
            &c.text("Caption", locked, UiPlacement::fill(), "", 10, A::MiddleCenter));
        c.menu.Open.push_back(&open);
        c.menu.Locked.push_back(&locked);
        c.menu.levelBtns.push_back(&b);
    }
    layer.setActive(false);
}

// Has the same layout as the kit's save dialog, but with operations of its own: Pay, Watch and
// DontPay.
void MenuMapBuilder::buildUnlockDialog(Context& c) {
    GameObject& panel = c.dialog("UnlockPanel");
    panel.addComponent<UnlockLevelFinal>();
    c.menu.unlockPanel = &panel;
    GameObject& card = c.dialogCard(panel, {760, 460});
    // Children of the card: 0 the offer with the pay button, 1 the video offer with its
    // button, 2 the close button, 3 the balance.
    UiText& offer = c.text("UnlockGold", card, at(A::UpperCenter, {0, -40}, {560, 90}), "",
                           UiTheme::kButtonSize, A::MiddleCenter);
    // The menu keeps the text, and the pay button is reached as its child.
    c.menu.unlockGoldText = &offer;
    UiButton& pay =
        c.button("Pay-0", offer.gameObject(),
                 at(A::LowerCenter, {0, -80}, {260, UiTheme::kTouchMin}), "", "Pay", UiTheme::kGo);
    IconImages::image(c.ui, "Coin", pay.gameObject(), Icon::Coin,
                      at(A::MiddleLeft, {24, 0}, {36, 36}), UiTheme::kAccent);
    c.text("Price", pay.gameObject(), at(A::MiddleRight, {-24, 0}, {160, 60}), "",
           UiTheme::kButtonSize, A::MiddleRight);
    UiText& watch = c.text("UnlockAd", card, at(A::UpperCenter, {0, -250}, {680, 60}), "",
                           UiTheme::kSmallSize + 2, A::MiddleCenter);
    c.menu.unlockAdText = &watch;
    IconImages::onButton(c.ui,
                         c.button("Watch-0", watch.gameObject(),
                                  at(A::LowerCenter, {0, -80}, {260, UiTheme::kTouchMin}), "WATCH",
                                  "Watch", UiTheme::kSecondary, L::Watch),
                         Icon::Play, Context::kPlayIcon);
    // Must stay the third child of the card, after both offers and before the balance. It also
    // answers the back key, at the dialog level.
    Context::backKey(
        c.button("Close", card, at(A::UpperRight, {-12, -12}, glm::vec2(UiTheme::kTouchMin)), "X",
                 "DontPay", UiTheme::kDark),
        UiBackKey::kDialog);
    GameObject& balance =
        c.ui.node("Balance", card, at(A::LowerRight, {-24, 18}, {200, 40})).gameObject();
    // No menu field is set for this text, so it depends on its place in the tree: inside the
    // card's child 3.
    c.text("Gold", balance, UiPlacement::fill(), "0", UiTheme::kButtonSize, A::MiddleRight,
           UiTheme::kAccent);
    panel.setActive(false);
}

}  // namespace velorun
