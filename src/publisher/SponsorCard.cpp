/*
 * Builds a full-screen sponsor card with a board, a caption and a countdown ring, and keeps it
 * hidden until it is asked for. build fills the pointers that show and setLeft use, so a card has
 * to come from there. show picks the board and the caption, records the full length and activates
 * the object; setLeft then redraws the countdown against that length, and hide puts the card away.
 */
#include "publisher/SponsorCard.h"

#include <array>
#include <cmath>
#include <string>

#include "art/ArtAssets.h"
#include "art/IconImages.h"
#include "art/SignTexture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shared/Language.h"
#include "shared/ProfileKeys.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;

constexpr glm::vec2 kCardSize{720.0f, 520.0f};
constexpr glm::vec2 kBoardSize{600.0f, 300.0f};
constexpr float kRingSize = 96.0f;
constexpr int kCountSize = 48;

// By language index.
constexpr std::array<const char*, kLanguageCount> kCaptions = {
    "A word from our sponsor: your reward follows",
    "Un mensaje de nuestro patrocinador: después, tu premio",
    "Gure babeslearen mezua: gero, zure saria",
    "Un mot de notre sponsor : ta récompense arrive",
    "Un missatge del nostre patrocinador: després, el teu premi",
    "Un messaggio dal nostro sponsor: poi il tuo premio",
    "Ein Wort unseres Sponsors: danach deine Belohnung",
    "Uma mensagem do nosso patrocinador: a seguir, o teu prémio",
    "赞助商时间：看完即可领取奖励",
};

// The design number is part of the name, so each design's texture is requested under a name of its
// own.
std::string boardName(int design) {
    return "Sponsor-" + std::to_string(design);
}

}  // namespace

SponsorCard& SponsorCard::build(World& world, GameObject& parent) {
    UiBuilder ui(world);
    Canvas& canvas = UiTheme::canvas(ui, std::string(kObjectName), kSortOrder, &parent);
    GameObject& root = canvas.gameObject();
    auto& self = root.addComponent<SponsorCard>();
    // The scrim takes every press: a video cannot be skipped.
    GameObject& scrim =
        ui.panel("Scrim", root, UiPlacement::fill(), UiTheme::kVideoCover).gameObject();
    GameObject& card =
        ui.panel("Card", scrim, UiPlacement::at(A::MiddleCenter, {0, 0}, kCardSize), UiTheme::kCard)
            .gameObject();
    self.board =
        &ui.image("Board", card, UiPlacement::at(A::UpperCenter, {0, -30}, kBoardSize), UiSprite{});
    self.ring = &IconImages::image(ui, "Ring", card, IconTexture::Icon::Ring,
                                   UiPlacement::at(A::LowerCenter, {0, 74}, {kRingSize, kRingSize}),
                                   UiTheme::kAccent);
    // A radial fill lets setLeft shorten the ring by a single fraction, measured from the top.
    self.ring->setType(UiImage::Type::Filled);
    self.ring->setFillMethod(UiImage::FillMethod::Radial360);
    self.ring->setFillOrigin(UiImage::FillOrigin::Top);
    self.count = &ui.text("Count", self.ring->gameObject(), UiPlacement::fill(), "", kCountSize,
                          A::MiddleCenter, UiTheme::kAccent);
    self.count->setFontStyle(UiText::Style::Bold);
    self.caption = &ui.text("Caption", card, UiPlacement::at(A::LowerCenter, {0, 18}, {680, 40}),
                            "", UiTheme::kLineSize, A::MiddleCenter);
    // The member holds the full-screen scrim, not the smaller card inside it.
    self.card = &scrim;
    root.setActive(false);
    return self;
}

void SponsorCard::show(float seconds) {
    Resources& resources = engine().resources();
    // Takes the current design and then moves on, so successive shows go through the designs in
    // turn and start again at 0 after the last.
    const int design = design_++ % SignTexture::billboardDesigns;
    board->setSprite(UiSprite{ArtAssets::texture(
        resources, boardName(design), [design] { return SignTexture::billboard(design); })});
    const int lang = prefs().getInt(ProfileKeys::Lang);
    // A stored value that is not a language falls back to English, which keeps the index inside
    // kCaptions.
    caption->setText(kCaptions[static_cast<std::size_t>(isLanguage(lang) ? lang : English)]);
    total_ = seconds;
    // No countdown value can be -1, so the setLeft call below writes the number even when it
    // equals the last one shown.
    shown_ = -1;
    gameObject().setActive(true);
    setLeft(seconds);
}

void SponsorCard::setLeft(float secondsLeft) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up. Negative
    // time counts as 0.
    const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    // The text is rewritten only when the whole number changes, though the ring moves on every
    // call.
    if (whole != shown_) {
        shown_ = whole;
        count->setText(std::to_string(whole));
    }
    // With 2.5 of 5 seconds left the ring is half full. A length of zero gives an empty ring
    // instead of a division by zero.
    ring->setFillAmount(total_ > 0.0f ? secondsLeft / total_ : 0.0f);
}

void SponsorCard::hide() {
    gameObject().setActive(false);
}

bool SponsorCard::showing() const {
    return gameObject().activeSelf();
}

}  // namespace velorun
