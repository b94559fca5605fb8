/*
 * Builds the hidden unlock panel and later finds its widgets again by child position. build
 * creates the card with its two lines, buttons and token box, and stores the panel and both lines
 * in the screens structure; find starts from those two lines and walks to the remaining widgets.
 * The two share the index constants below, so the order in which build creates children is part of
 * the contract. The price and video lines start empty and get their text when the offer is opened.
 */
#include "race/UnlockOfferPanel.h"

#include <glm/glm.hpp>

#include "art/IconImages.h"
#include "platform/GameObject.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "race/RaceScreens.h"
#include "race/RaceTexts.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;

constexpr glm::vec2 kButton{240.0f, 76.0f};
constexpr glm::vec2 kIcon{44.0f, 44.0f};
// These indices mirror the creation order in build. Adding, removing or reordering a child there
// means changing them too, since a wrong index yields null or another widget without any error at
// compile time.
constexpr int kPayChild = 0;
constexpr int kPayImageChild = 0;
constexpr int kPayPriceChild = 1;
constexpr int kWatchChild = 0;
constexpr int kTokenBoxChild = 3;
constexpr int kTokenTextChild = 0;

UiPlacement at(A anchor, glm::vec2 position, glm::vec2 size) {
    return UiPlacement::at(anchor, position, size);
}

// Null and out-of-range input both give null, so find can chain lookups without testing each step.
GameObject* childOf(const GameObject* object, int index) {
    if (!object || index < 0 || index >= static_cast<int>(object->transform().childCount())) {
        return nullptr;
    }
    return &object->transform().child(static_cast<std::size_t>(index)).gameObject();
}

template <class T>
T* componentOf(const GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

// A root object has no parent and gives null, just as a null object does.
GameObject* parentOf(const GameObject* object) {
    if (!object) return nullptr;
    Transform* parent = object->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

UiText& label(UiBuilder& ui, const char* name, GameObject& parent, const UiPlacement& place,
              const char* text, int size, const glm::vec4& color) {
    UiText& t = ui.text(name, parent, place, text, size, A::MiddleCenter, color);
    // Keeps the text out of pointer hits, so a press on the price reaches the pay button beneath
    // it.
    t.setRaycastTarget(false);
    return t;
}

}  // namespace

GameObject& UnlockOfferPanel::build(UiBuilder& ui, GameObject& parent, Component& race,
                                    RaceScreens& hud, int lang) {
    GameObject& panel =
        ui.panel("UnlockPanel", parent, UiPlacement::fill(), UiTheme::kModalScrim).gameObject();
    GameObject& card =
        ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {880, 520}), UiTheme::kCard)
            .gameObject();

    UiText& priceLine = label(ui, "PriceLine", card, at(A::UpperCenter, {0, -40}, {820, 60}), "",
                              kLineSize, UiTheme::kText);
    // The button hangs under the price line, not the card, because find reaches it as the line's
    // child 0. Its caption is empty: the icon and the price label made next take that place.
    UiButton& pay = ui.button("Pay", priceLine.gameObject(), at(A::LowerCenter, {0, -100}, kButton),
                              "", UiTheme::kGo);
    // The binding names the operation to call, not the object. UnlockOffer::open can therefore
    // rename the button to "Pay-3" without breaking the click.
    pay.onClick().addBinding(race, "Pay");
    // The icon has to come before the price label: find expects the image as child 0 and the price
    // as child 1.
    IconImages::image(ui, "TokenIcon", pay.gameObject(), IconTexture::Icon::Coin,
                      at(A::MiddleLeft, {24, 0}, kIcon), UiTheme::kText);
    label(ui, "Price", pay.gameObject(), UiPlacement::stretch(70, 0, 12, 0), "", kLineSize,
          UiTheme::kText);

    UiText& videoLine = label(ui, "VideoLine", card, at(A::UpperCenter, {0, -230}, {820, 60}), "",
                              kLineSize, UiTheme::kText);
    // This caption is set once, in the language passed to build; the line above it is rewritten at
    // each opening if the language has a text.
    UiButton& watch =
        ui.button("Watch", videoLine.gameObject(), at(A::LowerCenter, {0, -100}, kButton),
                  RaceTexts::label(RaceTexts::Label::Watch, lang), UiTheme::kVideo);
    watch.onClick().addBinding(race, "Watch");
    IconImages::onButton(ui, watch, IconTexture::Icon::Play, kIcon.y);

    // Created between the video line and the token box on purpose: the lines are the card's
    // children 0 and 1, this is 2, and the box must be 3.
    ui.button("Close", card, at(A::UpperRight, {-16, -16}, glm::vec2(UiTheme::kTouchMin)), "X",
              UiTheme::kDanger)
        .onClick()
        .addBinding(race, "DontPay");

    GameObject& tokenBox =
        ui.node("Tokens", card, at(A::LowerLeft, {24, 24}, {260, 56})).gameObject();
    // Here the text comes first and the icon second, the reverse of the pay button, because find
    // takes child 0 as the count. The "0" stands until open writes the real number.
    label(ui, "Count", tokenBox, UiPlacement::stretch(64, 0, 0, 0), "0", kLineSize,
          UiTheme::kAccent)
        .setAlignment(A::MiddleLeft);
    IconImages::image(ui, "TokenIcon", tokenBox, IconTexture::Icon::Coin,
                      at(A::MiddleLeft, {0, 0}, kIcon), UiTheme::kAccent);

    // find depends on the two lines stored here; while either is null, the widgets reached through
    // it stay null.
    hud.unlockPanel = &panel;
    hud.unlockGoldText = &priceLine;
    hud.unlockAdText = &videoLine;
    // Hidden last, once the whole tree is built; UnlockOffer::open shows it.
    panel.setActive(false);
    return panel;
}

UnlockOfferPanel::Parts UnlockOfferPanel::find(const RaceScreens& hud) {
    Parts parts;
    GameObject* priceLine = hud.unlockGoldText ? &hud.unlockGoldText->gameObject() : nullptr;
    GameObject* pay = childOf(priceLine, kPayChild);
    parts.pay = componentOf<UiButton>(pay);
    parts.payImage = componentOf<UiImage>(childOf(pay, kPayImageChild));
    parts.payPrice = componentOf<UiText>(childOf(pay, kPayPriceChild));
    GameObject* videoLine = hud.unlockAdText ? &hud.unlockAdText->gameObject() : nullptr;
    parts.watch = componentOf<UiButton>(childOf(videoLine, kWatchChild));
    // The token box is no child of the video line but its sibling, so the way leads up to the card
    // and down to child 3.
    GameObject* tokenBox = childOf(parentOf(videoLine), kTokenBoxChild);
    parts.tokens = componentOf<UiText>(childOf(tokenBox, kTokenTextChild));
    return parts;
}

}  // namespace velorun
