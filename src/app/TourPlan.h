#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorun {

// What a good player buys in the garage along the tour, in order, and when he pays for an
// unlock rather than watching the video. Pure rules on the profile's strings, so the tour
// runner and its tests share them.
class TourPlan {
  public:
    // One garage trade: the bike itself (stat empty; it is equipped at once) or one upgrade
    // step of a stat ("Speed", "Accel", "Turn") up to `level`.
    struct Purchase {
        int bike = 1;
        std::string_view stat;
        int level = 0;
        bool isBike() const { return stat.empty(); }
    };
    // The garage as the profile holds it.
    struct Garage {
        std::string bikes;
        std::string speed;
        std::string accel;
        std::string turn;
    };

    static std::span<const Purchase> shoppingList();
    // The first purchase of the list this garage has not made yet; nullopt when all are made.
    static std::optional<Purchase> next(const Garage& garage);
    static bool made(const Purchase& p, const Garage& garage);
    // Tokens the purchase costs; a bike's price comes from the shop's list (bike n at n - 1),
    // nullopt when that list does not have it.
    static std::optional<int> price(const Purchase& p, std::span<const int> bikePrices);
    // The garage button that makes the purchase ("Buy-2", "ImproveSpeed-2-200").
    static std::string buttonName(const Purchase& p);
    // Pay for an unlock when the tokens cover it and still leave enough for the next purchase
    // (unknown price: keep nothing back); else the video is watched.
    static bool payUnlock(int gold, int unlockPrice, std::optional<int> nextPurchasePrice);

  private:
    static int levelOf(std::string_view upgrades, int bike);
    static std::string_view upgrades(const Purchase& p, const Garage& garage);
};

}  // namespace velorun
