#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/TourPlan.h"

namespace velorun {
namespace {

constexpr std::array<int, 5> kBikePrices = {0, 600, 1500, 3000, 5000};

TourPlan::Garage starter() {
    return {"20000", "00000", "00000", "00000"};
}

TEST(TourPlan, EveryPurchaseIsOneGarageButton) {
    struct Case {
        TourPlan::Purchase purchase;
        const char* button;
        int price;
    };
    const Case cases[] = {
        {{1, "Speed", 1}, "ImproveSpeed-1-100", 100},
        {{3, "Turn", 4}, "ImproveTurn-3-300", 300},
        {{2, "Accel", 5}, "ImproveAccel-2-200", 200},
        {{2, {}, 0}, "Buy-2", 600},
        {{5, {}, 0}, "Buy-5", 5000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TourPlan::buttonName(c.purchase), c.button);
        EXPECT_EQ(TourPlan::price(c.purchase, kBikePrices), c.price) << c.button;
    }
    // A bike whose price the shop has not shown yet has none.
    EXPECT_FALSE(TourPlan::price({2, {}, 0}, {}).has_value());
    EXPECT_EQ(TourPlan::price({2, "Speed", 1}, {}), 200);
}

// Walking the list on a garage that makes every purchase as it comes ends with the list,
// each purchase made exactly once and only after the bike it needs is owned.
TEST(TourPlan, TheListIsBoughtInOrderOnce) {
    TourPlan::Garage g = starter();
    std::vector<std::string> bought;
    while (auto p = TourPlan::next(g)) {
        ASSERT_FALSE(TourPlan::made(*p, g));
        const auto at = static_cast<std::size_t>(p->bike - 1);
        if (p->isBike()) {
            g.bikes[at] = '1';
        } else {
            ASSERT_NE(g.bikes[at], '0') << "an upgrade of a bike not owned: " << p->bike;
            std::string& stat = p->stat == "Speed"   ? g.speed
                                : p->stat == "Accel" ? g.accel
                                                     : g.turn;
            ASSERT_EQ(stat[at] - '0', p->level - 1) << TourPlan::buttonName(*p);
            stat[at] = static_cast<char>('0' + p->level);
        }
        EXPECT_TRUE(TourPlan::made(*p, g));
        bought.push_back(TourPlan::buttonName(*p));
        ASSERT_LE(bought.size(), TourPlan::shoppingList().size());
    }
    EXPECT_EQ(bought.size(), TourPlan::shoppingList().size());
    EXPECT_EQ(bought.front(), "ImproveSpeed-1-100");
}

TEST(TourPlan, AProfileThatHasMoreSkipsAhead) {
    // Bike 2 already owned with two speed steps: the next buy is its third step.
    TourPlan::Garage g{"12000", "52000", "00000", "00000"};
    auto p = TourPlan::next(g);
    ASSERT_TRUE(p);
    EXPECT_EQ(TourPlan::buttonName(*p), "ImproveSpeed-2-200");
    EXPECT_EQ(p->level, 3);
    // A short or odd profile string reads as no upgrades, not as a crash.
    TourPlan::Garage odd{"2", "", "x", ""};
    ASSERT_TRUE(TourPlan::next(odd));
    EXPECT_EQ(TourPlan::buttonName(*TourPlan::next(odd)), "ImproveSpeed-1-100");
}

TEST(TourPlan, AnUnlockIsPaidOnlyWithTokensToSpare) {
    struct Case {
        int gold, price;
        std::optional<int> next;
        bool pay;
    };
    const Case cases[] = {
        {100, 40, std::nullopt, true},  // nothing left to buy
        {100, 40, 60, true},            // exactly enough for both
        {100, 40, 61, false},           // the garage comes first: watch the video
        {30, 40, std::nullopt, false},  // too few tokens
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TourPlan::payUnlock(c.gold, c.price, c.next), c.pay) << c.gold << " " << c.price;
    }
}

}  // namespace
}  // namespace velorun
