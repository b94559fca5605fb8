/*
 * Decides what to buy next by walking a fixed list and comparing it with the garage strings, which
 * hold one character per bike. No progress is stored: next() starts from the top each time, so
 * purchases made by other means are skipped.
 */
#include "app/TourPlan.h"

#include "menu/BikeCatalogue.h"
#include "menu/BikeShop.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {

constexpr int kSteps = 5;

struct Stage {
    int bike;
    std::string_view stat;
    int upTo;  // upgrade level reached; 0 for the bike itself
};

// Speed first: the later stages are won on top speed; the turn rate keeps a faster bike on
// the hairpins of the mountain stages.
constexpr Stage kPlan[] = {
    {1, ProfileKeys::Speed, kSteps}, {2, "", 0},
    {2, ProfileKeys::Speed, kSteps}, {3, "", 0},
    {3, ProfileKeys::Speed, kSteps}, {3, ProfileKeys::Turn, kSteps},
    {3, ProfileKeys::Accel, kSteps},
};

// Unrolls the stages into single trades: 5 speed steps for bike 1, then bike 2, and so on, 27 in
// all.
std::vector<TourPlan::Purchase> expand() {
    std::vector<TourPlan::Purchase> list;
    for (const Stage& s : kPlan) {
        if (s.upTo == 0) {
            list.push_back({s.bike, {}, 0});
            continue;
        }
        for (int level = 1; level <= s.upTo; ++level) list.push_back({s.bike, s.stat, level});
    }
    return list;
}

}  // namespace

std::span<const TourPlan::Purchase> TourPlan::shoppingList() {
    // Static, so the returned span stays valid after the call.
    static const std::vector<Purchase> list = expand();
    return list;
}

int TourPlan::levelOf(std::string_view upgrades, int bike) {
    // Bike 0 wraps to a huge index and so reads as level 0, like a bike beyond the string.
    const auto at = static_cast<std::size_t>(bike - 1);
    if (at >= upgrades.size()) return 0;
    const char c = upgrades[at];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string_view TourPlan::upgrades(const Purchase& p, const Garage& garage) {
    if (p.stat == ProfileKeys::Speed) return garage.speed;
    if (p.stat == ProfileKeys::Accel) return garage.accel;
    return garage.turn;
}

bool TourPlan::made(const Purchase& p, const Garage& garage) {
    if (p.isBike()) {
        const auto at = static_cast<std::size_t>(p.bike - 1);
        return at < garage.bikes.size() && garage.bikes[at] != BikeShop::kNotOwned;
    }
    // With speed "300", steps 1 to 3 of bike 1 count as made and step 4 is next.
    return levelOf(upgrades(p, garage), p.bike) >= p.level;
}

std::optional<TourPlan::Purchase> TourPlan::next(const Garage& garage) {
    for (const Purchase& p : shoppingList()) {
        if (!made(p, garage)) return p;
    }
    return std::nullopt;
}

std::optional<int> TourPlan::price(const Purchase& p, std::span<const int> bikePrices) {
    if (!p.isBike()) return BikeCatalogue::upgradePrice(p.bike);
    const auto at = static_cast<std::size_t>(p.bike - 1);
    if (at >= bikePrices.size()) return std::nullopt;
    return bikePrices[at];
}

std::string TourPlan::buttonName(const Purchase& p) {
    if (p.isBike()) return "Buy-" + std::to_string(p.bike);
    return "Improve" + std::string(p.stat) + "-" + std::to_string(p.bike) + "-" +
           std::to_string(BikeCatalogue::upgradePrice(p.bike));
}

bool TourPlan::payUnlock(int gold, int unlockPrice, std::optional<int> nextPurchasePrice) {
    // With 500 tokens, an unlock at 300 and a next purchase at 200 it pays; with 499 it does not.
    return gold - unlockPrice >= nextPurchasePrice.value_or(0);
}

}  // namespace velorun
