/*
 * Shows the garage's bike card and turns button presses into trades. readProfile() fills the
 * cached ownership string and upgrade levels, from which ModifyBikeData() draws the card. Drawing
 * also writes the bike number, and for upgrades the price, into the buttons' names; the press
 * handlers parse these back from the pressed name and pass them to BikeShop. After a successful
 * trade the handlers reload what changed from the profile, since the card is drawn from the cache
 * and not from the stored values.
 */
#include "menu/GarageView.h"

#include <cmath>

#include "menu/BikeCatalogue.h"
#include "menu/BikeShop.h"
#include "menu/MenuContext.h"
#include "menu/MenuTexts.h"
#include "menu/MenuUi.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/ui/UiText.h"
#include "shared/ControlName.h"
#include "shared/GameDataManager.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/TextFormat.h"

namespace velorun {

// Widgets and labels are kept as references, so both must outlive the view. The rate lists get
// their full size here, which keeps indexing by bike valid before the first read.
GarageView::GarageView(MenuContext& context, const Widgets& widgets,
                       const MenuLabels::Widgets& labels)
    : menu_(context),
      w_(widgets),
      labels_(labels),
      speedRates_(BikeCatalogue::kBikes, 0),
      accelRates_(BikeCatalogue::kBikes, 0),
      turnRates_(BikeCatalogue::kBikes, 0) {}

// The arrow is placed from the cached ownership string, so readProfile() has to come before this
// for the arrow to move; the riders' bikes are read straight from the profile.
void GarageView::start() {
    showEquippedBike();
    UnlockBikes();
}

void GarageView::readProfile() {
    bikes_ = BikeShop::withOneEquipped(PlayerProfile(menu_.prefs()).bikes());
    readRates();
}

void GarageView::readRates() {
    PlayerProfile profile(menu_.prefs());
    for (int b = 1; b <= BikeCatalogue::kBikes; ++b) {
        const auto i = static_cast<std::size_t>(b - 1);
        speedRates_[i] = profile.upgradeLevel(ProfileKeys::Speed, b);
        accelRates_[i] = profile.upgradeLevel(ProfileKeys::Accel, b);
        turnRates_[i] = profile.upgradeLevel(ProfileKeys::Turn, b);
    }
}

// "Bike-3" gives 3, while "Bike-9" or a name with another first part gives nothing.
std::optional<int> GarageView::bikeNamed(std::string_view objectName) {
    const auto n = ControlName::number(objectName, 1);
    if (ControlName::part(objectName, 0) != "Bike" || !n || !BikeCatalogue::valid(*n)) {
        return std::nullopt;
    }
    return n;
}

void GarageView::select(int bike, std::string_view objectName) {
    // The pick is remembered here because BuyBikes() and UnlockBuyButton() take their bike from
    // this index and not from a pressed name.
    GameDataManager::Instance().index = bike;
    ModifyBikeData(bike);
    for (std::size_t k = 0; k < w_.BliksCollider.size(); ++k) {
        // The tapped object is found by name, and its position in the list decides which flag is
        // read. With no match the video button keeps its former state.
        if (!w_.BliksCollider[k] || w_.BliksCollider[k]->name() != objectName) continue;
        // Bike 1's publisher flag is "BuyBtn0"; bikes 2-5 use their own number.
        const int flag =
            menu_.prefs().getInt(ProfileKeys::bikeFlag(k == 0 ? 0 : static_cast<int>(k) + 1));
        const auto at = static_cast<std::size_t>(bike - 1);
        // A string too short for this bike counts as not owned.
        const char c = at < bikes_.size() ? bikes_[at] : BikeShop::kNotOwned;
        MenuUi::show(w_.buysBtn, flag != 1 && c == BikeShop::kNotOwned);
        break;
    }
}

// Draws nothing until the cached string covers all the bikes. Of the buy button, the use button
// and the equipped label, one is shown, according to the bike's character.
void GarageView::ModifyBikeData(int bike) {
    if (!BikeCatalogue::valid(bike) || bikes_.size() < BikeCatalogue::kBikes) return;
    const char c = bikes_[static_cast<std::size_t>(bike - 1)];
    const std::string n = std::to_string(bike);
    MenuUi::show(w_.buyButton, c == BikeShop::kNotOwned);
    MenuUi::show(w_.useButton, c == BikeShop::kOwned);
    MenuUi::show(labels_.equippedLabel, c == BikeShop::kEquipped);
    // BuyBike() and UseBike() read the bike number back from these names, so "Buy-3" must keep its
    // number as the second part.
    if (w_.buyButton) w_.buyButton->setName("Buy-" + n);
    if (w_.useButton) w_.useButton->setName("Use-" + n);
    // Segments are first reset to the empty colour, since showUpgrade() paints just the filled
    // ones and would leave those of the bike shown before.
    for (GameObject* group : {w_.ability1, w_.ability2, w_.ability3}) {
        for (std::size_t s = 0; s < kStatSegments; ++s) {
            MenuUi::setColor(MenuUi::childOf(group, s), w_.bar1);
        }
    }
    MenuUi::setText(w_.bikeName, BikeCatalogue::bike(bike).name);
    MenuUi::setText(w_.bikePrice, TextFormat::whole(MenuUi::at(w_.priceArray, bike - 1)));
    showUpgrade(w_.ability1, speedRates_, bike, "ImproveSpeed-");
    showUpgrade(w_.ability2, accelRates_, bike, "ImproveAccel-");
    showUpgrade(w_.ability3, turnRates_, bike, "ImproveTurn-");
    statLines(bike);
    // Has to follow showUpgrade(), which switches the buttons on for any level below the cap,
    // whether or not the bike is owned.
    if (c == BikeShop::kNotOwned) {
        for (GameObject* group : {w_.ability1, w_.ability2, w_.ability3}) {
            MenuUi::show(MenuUi::childOf(group, kUpgradeButton), false);
        }
    }
}

// Level 3 of bike 2 fills segments 0 to 2 and names the speed button "ImproveSpeed-2-200", which
// improve() later splits into bike and price. At the cap the button is hidden and keeps its old
// name.
void GarageView::showUpgrade(GameObject* group, const std::vector<int>& rates, int bike,
                             std::string_view statName) {
    const int v = MenuUi::at(rates, bike - 1);
    for (int s = 0; s < v && s < kStatSegments; ++s) {
        MenuUi::setColor(MenuUi::childOf(group, static_cast<std::size_t>(s)), w_.bar2);
    }
    GameObject* button = MenuUi::childOf(group, kUpgradeButton);
    if (!button) return;
    if (v >= PlayerProfile::kMaxUpgrade) {
        button->setActive(false);
        return;
    }
    button->setActive(true);
    const int price = BikeCatalogue::upgradePrice(bike);
    button->setName(std::string(statName) + std::to_string(bike) + "-" + std::to_string(price));
    MenuUi::setText(MenuUi::componentOf<UiText>(MenuUi::childOf(button, 0)),
                    TextFormat::whole(price));
}

// Leaves the old lines standing when the language has no labels. Levels add 1 km/h or 0.1 each:
// bike 3 with two steps in each stat shows 50 KM/H, and 2.0 for the other two.
void GarageView::statLines(int bike) {
    const auto labels = MenuTexts::statLabels(menu_.lang);
    if (!labels) return;
    const auto i = static_cast<std::size_t>(bike - 1);
    const float speed = BikeCatalogue::speed(bike, speedRates_[i]);
    MenuUi::setText(w_.maxSpeedText,
                    std::string(labels->speed) + TextFormat::whole(std::lround(speed)) + " KM/H");
    MenuUi::setText(w_.maxAccelText,
                    std::string(labels->acceleration) +
                        TextFormat::oneDecimal(BikeCatalogue::acceleration(bike, accelRates_[i])));
    MenuUi::setText(w_.maxTurnText,
                    std::string(labels->turn) +
                        TextFormat::oneDecimal(BikeCatalogue::turn(bike, turnRates_[i])));
}

void GarageView::BuyBike() {
    const auto n = ControlName::number(menu_.pressedName(), 1);
    if (!n || !BikeCatalogue::valid(*n)) return;
    Prefs& prefs = menu_.prefs();
    // The fallback price of -1 makes buy() refuse a bike that has no entry in the price list,
    // where 0 would give it away.
    const BikeShop::Result r = BikeShop(prefs).buy(*n, MenuUi::at(w_.priceArray, *n - 1, -1));
    if (r == BikeShop::Result::NotEnoughGold) menu_.tip(false);
    if (r != BikeShop::Result::Done) return;
    // The menu keeps its own copy of the balance, which has to be refreshed after a payment.
    menu_.gold = prefs.getInt(ProfileKeys::Gold);
    bikes_ = BikeShop::withOneEquipped(PlayerProfile(prefs).bikes());
    ModifyBikeData(*n);
}

void GarageView::UseBike() {
    const auto n = ControlName::number(menu_.pressedName(), 1);
    if (!n) return;
    Prefs& prefs = menu_.prefs();
    BikeShop shop(prefs);
    // A bike the publisher's video path opened may be equipped even before "Bikes" says so.
    const int flagKey = *n == 1 ? 0 : *n;
    // The unlock must come before equip(), which refuses a bike that isn't owned.
    if (BikeCatalogue::valid(*n) && prefs.getInt(ProfileKeys::bikeFlag(flagKey)) == 1) {
        shop.unlockByVideo(*n);
    }
    if (shop.equip(*n) != BikeShop::Result::Done) return;
    // Reloaded before UnlockBikes(), which would otherwise put the arrow over the bike equipped
    // before.
    bikes_ = PlayerProfile(prefs).bikes();
    GameDataManager::Instance().index = *n;
    MenuUi::show(w_.buyButton, false);
    MenuUi::show(w_.useButton, false);
    MenuUi::show(labels_.equippedLabel, true);
    UnlockBikes();
    showEquippedBike();
}

// Bikes count from 1 and each rider's set from 0, hence the subtraction. In each set the other
// bikes are switched off in the same pass.
void GarageView::showEquippedBike() {
    const auto equipped = static_cast<std::size_t>(PlayerProfile(menu_.prefs()).equippedBike() - 1);
    for (const std::vector<GameObject*>& set : w_.riderBikes) {
        for (std::size_t i = 0; i < set.size(); ++i) MenuUi::show(set[i], i == equipped);
    }
}

// Despite its name it unlocks nothing: it moves the arrow to the display bike marked as equipped,
// and leaves it in place if that bike has no transform.
void GarageView::UnlockBikes() {
    if (!w_.arrow) return;
    for (std::size_t i = 0; i < bikes_.size() && i < w_.expoBikeArray.size(); ++i) {
        if (bikes_[i] == BikeShop::kEquipped && w_.expoBikeArray[i]) {
            w_.arrow->setPosition(w_.expoBikeArray[i]->position() +
                                  glm::vec3(0.0f, kArrowHeight, 0.0f));
        }
    }
}

void GarageView::improve(std::string_view statKey) {
    const std::string name = menu_.pressedName();
    const auto n = ControlName::number(name, 1);
    const auto price = ControlName::number(name, 2);
    if (!n || !price) return;
    Prefs& prefs = menu_.prefs();
    const BikeShop::Result r = BikeShop(prefs).upgrade(statKey, *n, *price);
    if (r == BikeShop::Result::NotEnoughGold) menu_.tip(false);
    if (r != BikeShop::Result::Done) return;
    menu_.gold = prefs.getInt(ProfileKeys::Gold);
    // Levels are read again before drawing, so the new segment, the stat line and a button at its
    // cap show up at once.
    readRates();
    ModifyBikeData(*n);
}

void GarageView::IncreaseSpeed() {
    improve(ProfileKeys::Speed);
}

void GarageView::IncreaseAccel() {
    improve(ProfileKeys::Accel);
}

void GarageView::IncreaseTurn() {
    improve(ProfileKeys::Turn);
}

void GarageView::BuyBikes() {
    menu_.afterVideo([this] {
        // The bike is looked up when the callback runs, not when the button is pressed, so the
        // selection at that moment is the one unlocked. The callback holds this view, which must
        // still exist by then.
        const int n = GameDataManager::Instance().index;
        if (BikeShop(menu_.prefs()).unlockByVideo(n) != BikeShop::Result::Done) return;
        bikes_ = PlayerProfile(menu_.prefs()).bikes();
        ModifyBikeData(n);
        MenuUi::show(w_.buysBtn, false);
    });
}

void GarageView::UnlockBuyButton() {
    const std::string key = ProfileKeys::bikeFlag(GameDataManager::Instance().index);
    if (!w_.BliksCollider.empty() && menu_.prefs().getInt(key) == 0) menu_.prefs().setInt(key, 1);
}

}  // namespace velorun
