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
#include "race/GameController.h"
#include "race/LevelProgression.h"
#include "race/RewardedVideo.h"
#include "race/UnlockOfferPanel.h"
#include "shared/ControlName.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr const char* kPayPrefix = "Pay-";
constexpr const char* kWatchPrefix = "Watch-";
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

std::optional<int> priceOf(const GameController& race, int index) {
    if (index < 0 || index >= static_cast<int>(race.unlockPriceArray.size())) return std::nullopt;
    return race.unlockPriceArray[static_cast<std::size_t>(index)];
}

}  // namespace

void UnlockOffer::open(GameController& race, int index, UnlockTexts::Opener opener) {
    const std::optional<int> price = priceOf(race, index);
    if (!price) {
        Log::error("unlock offer: no price for level index {}; the offer stays closed", index);
        return;
    }
    const int p = *price;
    const UnlockOfferPanel::Parts parts = UnlockOfferPanel::find(race);
    const std::string priceText = std::to_string(p);
    const bool tooFew = race.gold < p;
    const auto line =
        tooFew ? UnlockTexts::shortage(race.lang, p) : UnlockTexts::offer(race.lang, p);
    if (line) setText(race.unlockGoldText, *line);
    tint(parts.payImage, tooFew ? kGrey : kWhite);
    tint(parts.payPrice, tooFew ? kGrey : kWhite);
    setText(parts.payPrice, priceText);
    if (parts.pay) {
        parts.pay->setInteractable(!tooFew);
        if (!tooFew) parts.pay->gameObject().setName(kPayPrefix + std::to_string(index));
    }
    if (const auto video = UnlockTexts::video(race.lang, opener))
        setText(race.unlockAdText, *video);
    if (parts.watch) parts.watch->gameObject().setName(kWatchPrefix + std::to_string(index));
    show(race.unlockPanel, true);
    setText(parts.tokens, std::to_string(race.gold));
}

std::optional<int> UnlockOffer::pressedIndex(const GameController& race) {
    const EventSystem* events = EventSystem::find(race.world());
    const GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    if (!pressed) return std::nullopt;
    const std::optional<int> index = ControlName::number(pressed->name(), kIndexPart);
    if (!index || *index < 0 || *index >= LevelNumber::kTourLevels) return std::nullopt;
    return index;
}

void UnlockOffer::unlock(GameController& race, int index) {
    PlayerProfile profile(race.prefs());
    race.levels = profile.levels();
    const char state = race.levels[static_cast<std::size_t>(index)];
    if (state >= '0' && state <= '9') return;
    race.levels[static_cast<std::size_t>(index)] = kOpen;
    race.prefs().setString(ProfileKeys::Levels, race.levels);
}

void UnlockOffer::openNextPublisherFlag(Prefs& prefs) {
    for (int n = kFirstPublisherFlag; n <= kLastPublisherFlag; ++n) {
        const std::string key = ProfileKeys::levelFlag(n);
        if (prefs.getInt(key) == 0) {
            prefs.setInt(key, 1);
            return;
        }
    }
}

void UnlockOffer::goOn(GameController& race) {
    const std::optional<int> next = LevelProgression::nextIndex(race);
    if (!next) return;
    show(race.overPanel, false);
    show(race.loadingPanel, true);
    show(race.unlockPanel, false);
    LevelProgression::loadLevel(race, *next + 1);
}

void UnlockOffer::Pay(GameController& race) {
    const std::optional<int> index = pressedIndex(race);
    const std::optional<int> price = index ? priceOf(race, *index) : std::nullopt;
    if (!price || !LevelProgression::nextIndex(race)) {
        Log::error("unlock offer: the pressed control names no level to pay for");
        return;
    }
    PlayerProfile profile(race.prefs());
    // The price and the opened level go together: a kill never takes one without the other.
    Prefs::Transaction change(race.prefs());
    const bool paid = profile.spendGold(*price);
    if (paid) unlock(race, *index);
    if (!paid || !change.commit()) {
        // Spent elsewhere since the offer opened, or not saved: show the offer as it stands.
        race.gold = profile.gold();
        race.levels = profile.levels();
        open(race, *index, UnlockTexts::Opener::NextLevel);
        return;
    }
    race.gold = profile.gold();
    goOn(race);
}

void UnlockOffer::DontPay(GameController& race) {
    show(race.unlockPanel, false);
}

void UnlockOffer::Watch(GameController& race) {
    // Read now: by the time the video returns the control pressed last may be another one.
    const std::optional<int> index = pressedIndex(race);
    if (!index) {
        Log::error("unlock offer: the pressed control names no level to unlock");
        return;
    }
    race.currentAdLevel = *index;
    RewardedVideo::request<GameController>(race, [level = *index](GameController& r) {
        // Flag, unlock and reward are one change.
        Prefs::Transaction change(r.prefs());
        openNextPublisherFlag(r.prefs());
        r.currentAdLevel = level;
        grantVideoUnlock(r);
        PlayerProfile(r.prefs()).addGold(kWatchReward);
        change.commit();
        // The video was watched: the player goes on even when the profile could not keep it.
        goOn(r);
    });
}

void UnlockOffer::ShowRewardedAd(GameController& race) {
    if (!grantVideoUnlock(race)) return;
    goOn(race);
}

bool UnlockOffer::grantVideoUnlock(GameController& race) {
    if (race.currentAdLevel == GameController::kNoAdLevel) return false;
    if (race.currentAdLevel < 0 || race.currentAdLevel >= LevelNumber::kTourLevels) {
        Log::error("unlock offer: level index {} is not a tour level", race.currentAdLevel);
        return false;
    }
    Prefs::Transaction change(race.prefs());
    race.prefs().setInt(ProfileKeys::AdControl, 0);
    unlock(race, race.currentAdLevel);
    change.commit();
    return true;
}

void UnlockOffer::PlayerWatch(GameController& race) {
    // The level unlocked is the one loaded next, whatever was last chosen in the menu.
    const std::optional<int> next = LevelProgression::nextIndex(race);
    if (!next) return;
    Prefs::Transaction change(race.prefs());
    openNextPublisherFlag(race.prefs());
    unlock(race, *next);
    change.commit();
    goOn(race);
}

void UnlockOffer::TimeAdd(GameController& race) {
    RewardedVideo::request<GameController>(
        race, [](GameController& r) { r.session().maxTime += kAddedSeconds; });
}

}  // namespace velorun
