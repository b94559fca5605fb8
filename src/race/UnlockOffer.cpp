/*
 * Carries the unlock offer from showing it to loading the next level. open fills the panel and
 * writes the level index into the button names; Pay and Watch read it back through pressedIndex,
 * so those names are the link between offer and press. A successful purchase or video goes through
 * unlock, which changes one character of the stored levels and mirrors it in the session, and then
 * through goOn, which switches the panels and starts the load. Video rewards are applied in the
 * callback given to the request.
 */
#include "race/UnlockOffer.h"

#include <glm/glm.hpp>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "race/LevelProgression.h"
#include "race/RaceScreens.h"
#include "race/RewardedVideo.h"
#include "race/UnlockOfferPanel.h"
#include "shared/ControlName.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceControl.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr const char* kPayPrefix = "Pay-";
constexpr const char* kWatchPrefix = "Watch-";
// The name is read in parts counted from 0, split at the dash: in "Pay-3" part 1 is the 3. The
// prefixes above must keep their single dash for this to hold.
constexpr int kIndexPart = 1;

void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

void setText(UiText* widget, std::string_view value) {
    if (widget) widget->setText(value);
}

void tint(UiGraphic* graphic, const glm::vec4& color) {
    if (graphic) graphic->setColor(color);
}

// An index without a price is an ordinary empty result, which open and Pay each turn into a logged
// refusal.
std::optional<int> priceOf(const RaceSession& session, int index) {
    if (index < 0 || index >= static_cast<int>(session.unlockPrices.size())) return std::nullopt;
    return session.unlockPrices[static_cast<std::size_t>(index)];
}

}  // namespace

void UnlockOffer::open(RaceControl& race, const RaceScreens& hud, int index,
                       UnlockTexts::Opener opener) {
    const RaceSession& session = race.session();
    const std::optional<int> price = priceOf(session, index);
    // Leaves before any widget is touched, so a panel already on screen keeps its texts and button
    // names.
    if (!price) {
        Log::error("unlock offer: no price for level index {}; the offer stays closed", index);
        return;
    }
    const int p = *price;
    const UnlockOfferPanel::Parts parts = UnlockOfferPanel::find(hud);
    const std::string priceText = std::to_string(p);
    // Gold equal to the price is enough: at price 300, 300 tokens show the offer, while 299 show
    // the shortage line with a grey, disabled button.
    const bool tooFew = session.gold < p;
    const auto line =
        tooFew ? UnlockTexts::shortage(session.lang, p) : UnlockTexts::offer(session.lang, p);
    if (line) setText(hud.unlockGoldText, *line);
    tint(parts.payImage, tooFew ? kGrey : UiTheme::kText);
    tint(parts.payPrice, tooFew ? kGrey : UiTheme::kText);
    setText(parts.payPrice, priceText);
    if (parts.pay) {
        parts.pay->setInteractable(!tooFew);
        // Pay takes the level from this name and not from an argument. The button is renamed just
        // when it can be pressed; the watch button below is renamed in both cases, since a video
        // needs no tokens.
        if (!tooFew) parts.pay->gameObject().setName(kPayPrefix + std::to_string(index));
    }
    if (const auto video = UnlockTexts::video(session.lang, opener))
        setText(hud.unlockAdText, *video);
    if (parts.watch) parts.watch->gameObject().setName(kWatchPrefix + std::to_string(index));
    show(hud.unlockPanel, true);
    setText(parts.tokens, std::to_string(session.gold));
}

std::optional<int> UnlockOffer::pressedIndex(const RaceControl& race) {
    const EventSystem* events = EventSystem::find(race.world());
    const GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    if (!pressed) return std::nullopt;
    const std::optional<int> index = ControlName::number(pressed->name(), kIndexPart);
    // Object names are free text, so the parsed number is held to the tour's range before it is
    // used as an index.
    if (!index || *index < 0 || *index >= LevelNumber::kTourLevels) return std::nullopt;
    return index;
}

// The index must already lie inside the levels string, as the accesses here do not check it. The
// levels are read afresh from the profile first, so that writing the whole string back does not
// undo changes the session has not seen.
void UnlockOffer::unlock(Prefs& prefs, RaceSession& session, int index) {
    PlayerProfile profile(prefs);
    session.levels = profile.levels();
    const char state = session.levels[static_cast<std::size_t>(index)];
    // A digit means the level is open or won, and writing kOpen over a '3' would erase its awards.
    // The session copy has still been refreshed.
    if (state >= '0' && state <= '9') return;
    session.levels[static_cast<std::size_t>(index)] = kOpen;
    prefs.setString(ProfileKeys::Levels, session.levels);
}

void UnlockOffer::openNextPublisherFlag(Prefs& prefs) {
    // The flag opened is the first one still at 0, whichever level is being unlocked: with flags 1
    // and 2 set, the call sets flag 3.
    for (int n = kFirstPublisherFlag; n <= kLastPublisherFlag; ++n) {
        const std::string key = ProfileKeys::levelFlag(n);
        if (prefs.getInt(key) == 0) {
            prefs.setInt(key, 1);
            return;
        }
    }
}

// Callers store the unlock before coming here, because this starts the change of level. Without a
// next level it returns with the panels as they were.
void UnlockOffer::goOn(RaceControl& race, const RaceScreens& hud) {
    const std::optional<int> next = LevelProgression::nextIndex(race.session());
    if (!next) return;
    show(hud.overPanel, false);
    show(hud.loadingPanel, true);
    show(hud.unlockPanel, false);
    // nextIndex counts from 0 and loadLevel takes the level number, so index 4 is loaded as level
    // 5.
    LevelProgression::loadLevel(race, *next + 1);
}

void UnlockOffer::Pay(RaceControl& race, const RaceScreens& hud) {
    RaceSession& session = race.session();
    const std::optional<int> index = pressedIndex(race);
    const std::optional<int> price = index ? priceOf(session, *index) : std::nullopt;
    // The next level is checked before any tokens are spent: goOn does nothing without one, and
    // the player would have paid and stayed on the end panel.
    if (!price || !LevelProgression::nextIndex(session)) {
        Log::error("unlock offer: the pressed control names no level to pay for");
        return;
    }
    PlayerProfile profile(race.prefs());
    // The price and the opened level go together: a kill never takes one without the other.
    Prefs::Transaction change(race.prefs());
    const bool paid = profile.spendGold(*price);
    if (paid) unlock(race.prefs(), session, *index);
    // The order matters: when spendGold refuses, the commit is not tried and the level stays
    // closed. When the commit itself fails, unlock has already altered session.levels, hence the
    // re-read of both values below.
    if (!paid || !change.commit()) {
        // Spent elsewhere since the offer opened, or not saved: show the offer as it stands.
        session.gold = profile.gold();
        session.levels = profile.levels();
        // The opener affects the Chinese video line alone, so a reopened offer shows the general
        // one.
        open(race, hud, *index, UnlockTexts::Opener::NextLevel);
        return;
    }
    session.gold = profile.gold();
    goOn(race, hud);
}

void UnlockOffer::DontPay(RaceControl&, const RaceScreens& hud) {
    show(hud.unlockPanel, false);
}

// The rewards below run only while the race controller exists, and `hud` is the controller's.
void UnlockOffer::Watch(RaceControl& race, const RaceScreens& hud) {
    // Read now: by the time the video returns the control pressed last may be another one.
    const std::optional<int> index = pressedIndex(race);
    if (!index) {
        Log::error("unlock offer: the pressed control names no level to unlock");
        return;
    }
    race.session().currentAdLevel = *index;
    // The level is captured by value and put back into the session in the callback, because
    // currentAdLevel may have changed while the video ran. The screens are captured by address and
    // must outlive the request.
    RewardedVideo::request<RaceControl>(race, [level = *index, screens = &hud](RaceControl& r) {
        // Flag, unlock and reward are one change.
        Prefs::Transaction change(r.prefs());
        openNextPublisherFlag(r.prefs());
        r.session().currentAdLevel = level;
        grantVideoUnlock(r.prefs(), r.session());
        PlayerProfile(r.prefs()).addGold(kWatchReward);
        change.commit();
        // The video was watched: the player goes on even when the profile could not keep it.
        goOn(r, *screens);
    });
}

// Grants the level already pending in currentAdLevel; unlike Watch it adds no tokens and opens no
// publisher flag.
void UnlockOffer::ShowRewardedAd(RaceControl& race, const RaceScreens& hud) {
    if (!grantVideoUnlock(race.prefs(), race.session())) return;
    goOn(race, hud);
}

bool UnlockOffer::grantVideoUnlock(Prefs& prefs, RaceSession& session) {
    // The no-level marker is a normal state and returns quietly, while any other index outside the
    // tour is logged as an error.
    if (session.currentAdLevel == RaceSession::kNoAdLevel) return false;
    if (session.currentAdLevel < 0 || session.currentAdLevel >= LevelNumber::kTourLevels) {
        Log::error("unlock offer: level index {} is not a tour level", session.currentAdLevel);
        return false;
    }
    Prefs::Transaction change(prefs);
    prefs.setInt(ProfileKeys::AdControl, 0);
    unlock(prefs, session, session.currentAdLevel);
    change.commit();
    return true;
}

void UnlockOffer::PlayerWatch(RaceControl& race, const RaceScreens& hud) {
    // The level unlocked is the one loaded next, whatever was last chosen in the menu.
    const std::optional<int> next = LevelProgression::nextIndex(race.session());
    // Checked before the transaction, so that no flag is used up when there is no level to go on
    // to.
    if (!next) return;
    Prefs::Transaction change(race.prefs());
    openNextPublisherFlag(race.prefs());
    unlock(race.prefs(), race.session(), *next);
    change.commit();
    goOn(race, hud);
}

// Lengthens the running session's maxTime and writes nothing to the profile, whereas TimeAddBtn
// changes the stored value.
void UnlockOffer::TimeAdd(RaceControl& race) {
    RewardedVideo::request<RaceControl>(
        race, [](RaceControl& r) { r.session().maxTime += kAddedSeconds; });
}

}  // namespace velorun
