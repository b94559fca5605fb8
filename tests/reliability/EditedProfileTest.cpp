/*
 * Checks that additions to stored totals stop at the int limit instead of wrapping round. The
 * table test puts a chosen value under a key of an in-memory store, lets one piece of game code
 * add to it and reads the key back; the second test does the same through a rider in an engine's
 * world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "race/OpenEndedResults.h"
#include "race/StageResults.h"
#include "rider/CyclistController.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The error text is dropped, so callers have to check the pointer before they use the store.
std::unique_ptr<Prefs> memoryStore() {
    std::string error;
    return Prefs::open(std::string(Prefs::memoryPath), error);
}

// Sums kept in the profile that a store edited up to the int limit must not overflow (found
// by fuzzing the stored values; the sanitizers stop on the signed overflow).
TEST(EditedProfile, SumsAtTheLimitStayThere) {
    struct Case {
        const char* name;
        std::string_view key;
        int stored;
        std::function<void(Prefs&)> write;
        int after;
    };
    const auto endless = [](Prefs& p) { OpenEndedResults::scoreEndless(p, 0, 0, 250.0f); };
    const auto win = [](Prefs& p) {
        StageResults::Race race;
        race.maxTime = 100.0f;
        race.levelID = 0;
        race.prize = 40;
        StageResults().settle(p, race);
    };
    // A goal time of 90 and a timer of 50 bring three awards of the prize. The prize is
    // 1073741823, so two awards on top of 10 already pass the limit, and three overflow before the
    // balance is even added.
    const auto hugeWin = [](Prefs& p) {
        StageResults::Race race;
        race.maxTime = 100.0f;
        race.goalTime = 90.0f;
        race.timer = 50.0f;
        race.levelID = 0;
        race.prize = kMaxInt / 2;
        StageResults().settle(p, race);
    };
    const Case cases[] = {
        {"Endless distance onto a full total", ProfileKeys::TotalMeters, kMaxInt, endless, kMaxInt},
        {"Endless distance onto a total below the limit", ProfileKeys::TotalMeters, kMaxInt - 100,
         endless, kMaxInt},
        {"Endless distance onto an ordinary total", ProfileKeys::TotalMeters, 1000, endless, 1250},
        {"a stage prize onto a full balance", ProfileKeys::Gold, kMaxInt, win, kMaxInt},
        {"a stage prize onto an ordinary balance", ProfileKeys::Gold, 10, win, 50},
        {"three awards of a huge prize", ProfileKeys::Gold, 10, hugeWin, kMaxInt},
        {"the reward window's tokens onto a full balance", ProfileKeys::Gold, kMaxInt - 5,
         [](Prefs& p) { PlayerProfile(p).addGold(1000); }, kMaxInt},
        {"tokens onto a balance edited below zero", ProfileKeys::Gold, -kMaxInt,
         [](Prefs& p) { PlayerProfile(p).addGold(1000); }, 0},
    };
    for (const Case& c : cases) {
        // A new store for each row, so no total carries over from the row before.
        auto prefs = memoryStore();
        ASSERT_TRUE(prefs);
        prefs->setString(ProfileKeys::Levels, "0XXXXXXXXXXXXXXXXXXXXX");
        prefs->setInt(c.key, c.stored);
        c.write(*prefs);
        EXPECT_EQ(prefs->getInt(c.key), c.after) << c.name;
    }
}

// A coin picked up in a race on a balance near the limit.
TEST(EditedProfile, ACoinOnAFullBalanceKeepsItFull) {
    Engine engine;
    engine.prefs().setInt(ProfileKeys::Gold, kMaxInt - 2);
    GameObject& player = engine.world().createObject("Player");
    CyclistController& rider = player.addComponent<CyclistController>();
    // The coin must be worth at least 2 for the check to hold: from kMaxInt - 2, a coin of 1 would
    // end one short of the limit.
    rider.CoinMeUp();
    EXPECT_EQ(engine.prefs().getInt(ProfileKeys::Gold), kMaxInt);
}

}  // namespace
}  // namespace velorun
