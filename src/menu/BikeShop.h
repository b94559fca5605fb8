#pragma once

#include <string>
#include <string_view>

#include "shared/PlayerProfile.h"

namespace velorun {

class Prefs;

// The garage's trades on the profile. Each one re-reads "Gold" right before it pays, pays
// only when the balance covers the price, and leaves exactly one equipped bike in "Bikes".
class BikeShop {
  public:
    enum class Result { Done, NotEnoughGold, Refused };

    static constexpr char kNotOwned = '0';
    static constexpr char kOwned = '1';
    static constexpr char kEquipped = '2';

    explicit BikeShop(Prefs& prefs) : prefs_(prefs), profile_(prefs) {}

    // A bike not owned yet, bought for its price.
    Result buy(int bike, int price);
    // An owned bike (1-5) becomes the one equipped; every other '2' turns into '1'.
    Result equip(int bike);
    // One step of a stat ("Speed", "Accel", "Turn") of an owned bike below the cap; the price
    // must be the bike's step price.
    Result upgrade(std::string_view statKey, int bike, int price);
    // The publisher's video path: a bike not owned becomes owned; an equipped one stays.
    Result unlockByVideo(int bike);

    // "Bikes" with exactly one '2': the last '2' stays, earlier ones become '1', and bike 1
    // is equipped when none is.
    static std::string withOneEquipped(std::string_view bikes);

  private:
    char ownership(int bike) const;
    void writeBikes(std::string_view bikes);

    Prefs& prefs_;
    PlayerProfile profile_;
};

}  // namespace velorun
