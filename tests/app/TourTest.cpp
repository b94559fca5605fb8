#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "shared/PlayerProfile.h"
#include "support/VelorunProcess.h"

namespace velorun {
namespace {

// The whole tour takes about a minute and a half of one core in an optimised build; the
// sanitised, debug and emulated (qemu) builds ride the first three stages only, which still
// pass through a paid or watched unlock, a garage visit and the map.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG) || defined(VELORUN_EMULATED)
constexpr int kLastLevel = 3;
#else
constexpr int kLastLevel = 22;
#endif

// A field of a flat JSON line: the text of a string, or a number as written.
std::string field(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const std::size_t at = line.find(tag);
    if (at == std::string::npos) return "<missing>";
    std::size_t from = at + tag.size();
    if (line[from] == '"') {
        const std::size_t end = line.find('"', from + 1);
        return line.substr(from + 1, end - from - 1);
    }
    const std::size_t end = line.find_first_of(",}", from);
    return line.substr(from, end - from);
}

int number(const std::string& line, const std::string& key) {
    return std::stoi(field(line, key));
}

std::vector<std::string> lines(const std::string& out) {
    std::vector<std::string> all;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.front() == '{') all.push_back(l);
    }
    return all;
}

// What "Levels" reads after winning level `won` of a tour that unlocks as it goes: the
// levels up to it won, the next one reachable but locked, the rest out of reach.
void expectLevelsAfter(const std::string& levels, int won) {
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(PlayerProfile::kLevelCount)) << levels;
    for (int i = 0; i < PlayerProfile::kLevelCount; ++i) {
        const char c = levels[static_cast<std::size_t>(i)];
        if (i < won) {
            EXPECT_TRUE(c >= '1' && c <= '3') << "level " << i + 1 << " in " << levels;
        } else if (i == won) {
            EXPECT_EQ(c, 'L') << levels;
        } else {
            EXPECT_EQ(c, 'X') << levels;
        }
    }
}

TEST(Tour, AFreshProfilePlaysTheTourThroughTheHandlers) {
    // Its own folder: other builds may run this test at the same time.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velorun-tour-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const test::ProcessResult r =
        test::runVelorun("--headless --autopilot --tour --seed 1 --tour-end " +
                         std::to_string(kLastLevel) + " --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> all = lines(r.out);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kLastLevel) + 1) << r.out;

    const std::set<std::string> unlockedThroughHandlers = {"offer-pay", "offer-watch", "map-pay",
                                                           "map-watch"};
    for (int k = 0; k < kLastLevel; ++k) {
        const std::string& stage = all[static_cast<std::size_t>(k)];
        SCOPED_TRACE(stage);
        EXPECT_EQ(number(stage, "level"), k + 1);
        EXPECT_EQ(field(stage, "raceStatus"), "Win");
        EXPECT_GE(number(stage, "awards"), 1);
        EXPECT_GE(number(stage, "tries"), 1);
        EXPECT_LE(number(stage, "tries"), 3);
        EXPECT_GE(number(stage, "gold"), 0);
        if (k == 0) {
            EXPECT_EQ(field(stage, "unlockedBy"), "start");
        } else {
            EXPECT_TRUE(unlockedThroughHandlers.count(field(stage, "unlockedBy")));
        }
        const std::string levels = field(stage, "levels");
        if (k + 1 < PlayerProfile::kLevelCount) {
            expectLevelsAfter(levels, k + 1);
        } else {
            EXPECT_EQ(levels.find_first_not_of("123"), std::string::npos) << levels;
        }
    }

    const std::string& end = all.back();
    SCOPED_TRACE(end);
    EXPECT_EQ(field(end, "tour"), "finished");
    EXPECT_EQ(number(end, "stagesWon"), kLastLevel);
    EXPECT_GE(number(end, "gold"), 0);
    EXPECT_EQ(field(end, "levels"), field(all[kLastLevel - 1], "levels"));
    const std::string bikes = field(end, "bikes");
    EXPECT_EQ(std::count(bikes.begin(), bikes.end(), '2'), 1) << bikes;

    // The profile on disk is the one the line shows.
    std::string error;
    auto prefs = Prefs::open(dir / Prefs::profileFileName, error);
    ASSERT_TRUE(prefs) << error;
    EXPECT_EQ(prefs->getString("Levels"), field(end, "levels"));
    EXPECT_EQ(prefs->getInt("Gold"), number(end, "gold"));
    EXPECT_EQ(prefs->getString("Bikes"), bikes);
    prefs.reset();
    std::filesystem::remove_all(dir);
}

// A profile that comes back with its first bike's speed bought up: the next purchase is a
// bike, whose price only the garage tells. The tour must go and look, and buy it.
TEST(Tour, AResumedProfileWithItsUpgradesBoughtGoesOnToBuyTheNextBike) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velorun-tour-resumed-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        std::string error;
        auto prefs = Prefs::open(dir / Prefs::profileFileName, error);
        ASSERT_TRUE(prefs) << error;
        PlayerProfile(*prefs).initialiseFirstRun();
        prefs->setString("Speed", "50000");
        prefs->setInt("Gold", 100000);
    }
    const test::ProcessResult r = test::runVelorun(
        "--headless --autopilot --tour --seed 1 --tour-end 2 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> all = lines(r.out);
    ASSERT_FALSE(all.empty()) << r.out;
    EXPECT_EQ(field(all.back(), "tour"), "finished");
    const std::string bikes = field(all.back(), "bikes");
    ASSERT_EQ(bikes.size(), 5u) << bikes;
    EXPECT_NE(bikes[1], '0') << "bike 2 was never bought: " << bikes;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velorun
