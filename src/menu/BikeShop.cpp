/*
 * Carries out the garage's trades on the stored profile: buying, equipping, upgrading and
 * unlocking bikes. Ownership is one character per bike, and both reads and writes pass through
 * withOneEquipped(), which repairs the string. Trades that cost gold check all their conditions
 * first, then spend and change the profile inside one transaction, and report a failed commit as
 * Refused.
 */
#include "menu/BikeShop.h"

#include <string>

#include "menu/BikeCatalogue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {

char BikeShop::ownership(int bike) const {
    if (!BikeCatalogue::valid(bike)) return kNotOwned;
    return withOneEquipped(profile_.bikes())[static_cast<std::size_t>(bike - 1)];
}

// Other characters than the three known ones become '0'. "21200" turns into "11200", and "00x10",
// with nothing equipped, into "20010". An empty string stays empty.
std::string BikeShop::withOneEquipped(std::string_view bikes) {
    std::string out(bikes);
    const std::size_t last = out.rfind(kEquipped);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == kEquipped && i != last) out[i] = kOwned;
        if (out[i] != kOwned && out[i] != kEquipped) out[i] = kNotOwned;
    }
    if (last == std::string::npos && !out.empty()) out[0] = kEquipped;
    return out;
}

void BikeShop::writeBikes(std::string_view bikes) {
    prefs_.setString(ProfileKeys::Bikes, withOneEquipped(bikes));
}

BikeShop::Result BikeShop::buy(int bike, int price) {
    if (!BikeCatalogue::valid(bike) || price < 0) return Result::Refused;
    if (ownership(bike) != kNotOwned) return Result::Refused;
    // Tokens and bike go together or not at all.
    Prefs::Transaction change(prefs_);
    if (!profile_.spendGold(price)) return Result::NotEnoughGold;
    // The new bike is written as '1', so buying doesn't change which one is equipped.
    writeBikes(PlayerProfile::withCharAt(withOneEquipped(profile_.bikes()), bike - 1, kOwned));
    return change.commit() ? Result::Done : Result::Refused;
}

BikeShop::Result BikeShop::equip(int bike) {
    if (!BikeCatalogue::valid(bike) || ownership(bike) == kNotOwned) {
        Log::info("bike {} is not owned; the equipped bike stays", bike);
        return Result::Refused;
    }
    std::string next = withOneEquipped(profile_.bikes());
    // The old '2' must go before the new one is set, because writeBikes() keeps the last '2'.
    // Going from bike 4 to bike 2 turns "11120" into "12110"; with the old mark left in, bike 4
    // would win again.
    for (char& c : next) {
        if (c == kEquipped) c = kOwned;
    }
    next[static_cast<std::size_t>(bike - 1)] = kEquipped;
    writeBikes(next);
    return Result::Done;
}

BikeShop::Result BikeShop::upgrade(std::string_view statKey, int bike, int price) {
    if (!BikeCatalogue::valid(bike) || ownership(bike) == kNotOwned) return Result::Refused;
    // The caller's price has to match the catalogue, 300 for bike 3, so an outdated or altered
    // figure is refused before gold is touched.
    if (price != BikeCatalogue::upgradePrice(bike)) return Result::Refused;
    const int level = profile_.upgradeLevel(statKey, bike);
    if (level >= PlayerProfile::kMaxUpgrade) return Result::Refused;
    Prefs::Transaction change(prefs_);
    if (!profile_.spendGold(price)) return Result::NotEnoughGold;
    profile_.setUpgradeLevel(statKey, bike, level + 1);
    return change.commit() ? Result::Done : Result::Refused;
}

BikeShop::Result BikeShop::unlockByVideo(int bike) {
    if (!BikeCatalogue::valid(bike)) return Result::Refused;
    // An owned bike counts as success without a write, so callers can go on as after a fresh
    // unlock.
    if (ownership(bike) != kNotOwned) return Result::Done;
    writeBikes(PlayerProfile::withCharAt(withOneEquipped(profile_.bikes()), bike - 1, kOwned));
    return Result::Done;
}

}  // namespace velorun
