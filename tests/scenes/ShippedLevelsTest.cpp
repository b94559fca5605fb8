/*
 * Checks the shipped level file against the data of the three race scenes: each entry must parse,
 * come in a workable order, fit its route, name zones on its own road and be described in nine
 * languages. The fixture loads both once for its whole suite, and the tests read them through
 * small lookups that tell a missing setting from a present one. The offer test stands apart from
 * the fixture, because it edits a copy of the assets.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "race/LevelEntryCheck.h"
#include "race/LevelFile.h"
#include "race/LevelValue.h"
#include "scenes/LevelOffers.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/RaceSceneData.h"
#include "shared/StageTypes.h"

namespace velorun {
namespace {

// Only these numbers are safe to hand to the fixture's scene lookup, as each of them maps to scene
// 1, 2 or 3.
const std::vector<int> kAllLevels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,
                                     13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 100, 101};
constexpr std::array<const char*, 9> kLanguages = {"EN", "ES", "EU", "FR", "CA",
                                                   "IT", "DE", "PT", "ZH"};

// The shipped level file and the three scenes' data, read once.
class ShippedLevels : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so the tests share this data and must not change
    // it. Scenes are numbered from 1 and stored from 0.
    static void SetUpTestSuite() {
        Resources resources;
        file_ = new LevelFile();
        ASSERT_TRUE(file_->load(resources));
        for (int scene = 1; scene <= 3; ++scene) {
            ASSERT_TRUE(scenes_[scene - 1].load(resources, scene)) << scene;
        }
    }
    static void TearDownTestSuite() {
        delete file_;
        file_ = nullptr;
    }

    // A missing entry is recorded as a failure and replaced by an empty one, so the caller can go
    // on to the other levels.
    static LevelEntry entry(int level) {
        auto e = file_->entry(level);
        EXPECT_TRUE(e) << level;
        return e ? *e : LevelEntry();
    }
    // The level must belong to a scene: a number that maps to 0 would index before the start of
    // the array.
    static const RaceSceneData& sceneOf(int level) {
        return scenes_[static_cast<std::size_t>(RaceSceneBuilder::sceneFor(level) - 1)];
    }
    // Length of the route the level rides (the loop for Endless and Survival).
    static int routeLength(int level) {
        // The two open-ended levels ride slot 0 and a stage rides the slot of its own number. A
        // missing route gives length 0, which the grid test refuses.
        const RaceRoute* r = sceneOf(level).route(level >= 100 ? 0 : level);
        return r ? static_cast<int>(r->points.size()) : 0;
    }
    // Looks at the first element of that name. Both an absent element and an unreadable number
    // give nullopt, so callers choose a default where absence is allowed.
    static std::optional<int> intOf(const LevelEntry& e, const char* name) {
        const LevelElement* el = e.first(name);
        return el ? LevelValue::toInt(el->text) : std::nullopt;
    }
    static std::optional<float> realOf(const LevelEntry& e, const char* name) {
        const LevelElement* el = e.first(name);
        return el ? LevelValue::toReal(el->text) : std::nullopt;
    }
    // An entry without a Type gives an empty text.
    static std::string typeOf(const LevelEntry& e) {
        const LevelElement* el = e.first("Type");
        return el ? el->text : "";
    }

    static LevelFile* file_;
    static std::array<RaceSceneData, 3> scenes_;
};

// Static members declared in the class still need this one definition outside it.
LevelFile* ShippedLevels::file_ = nullptr;
std::array<RaceSceneData, 3> ShippedLevels::scenes_;

TEST_F(ShippedLevels, EveryEntryPassesTheChecksWithoutAWarning) {
    for (int level : kAllLevels) {
        const LevelEntry e = entry(level);
        const RaceRoute* r = sceneOf(level).route(level >= 100 ? 0 : level);
        // Asserted first, because the review below reads the route's points.
        ASSERT_TRUE(r) << level;
        // The review gets the route along with the entry. A warning fails the test even when the
        // level could still race.
        const auto review = LevelEntryCheck::review(e, r->points);
        EXPECT_TRUE(review.canRace()) << level << ": " << review.refusal;
        for (const std::string& w : review.warnings)
            ADD_FAILURE() << "level " << level << ": " << w;
    }
    // The menu's own path over the same shipped files must come to the same answer and refuse no
    // level.
    Resources resources;
    EXPECT_TRUE(LevelOffers::refused(resources).empty());
}

// A level whose finish stands on its start is refused by the menu, with one line.
TEST(LevelOffers, ALevelThatCannotMakeARaceIsNotOffered) {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/velorun-offers-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    // The whole asset folder is copied, so the edited finish is the only difference from what
    // ships.
    std::filesystem::copy(VELORUN_SOURCE_DIR "/assets", dir / "assets",
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path levels = dir / "assets" / "Levels.xml";
    std::string text;
    {
        std::ifstream in(levels);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t entry = text.find("<L3A>");
    // The search starts at the entry of level 3, so the same finish in an earlier entry is left
    // alone. If the entry itself is not found, this search fails too and the assertion below
    // catches both cases.
    const std::size_t end = text.find("<EndPlayer>172</EndPlayer>", entry);
    ASSERT_NE(end, std::string::npos);
    text.replace(end, std::string("<EndPlayer>172</EndPlayer>").size(), "<EndPlayer>8</EndPlayer>");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the offers are read.
    std::ofstream(levels, std::ios::trunc) << text;
    Log::Capture log;
    // Level 3 alone is refused; the other levels are still offered from the same file.
    EXPECT_EQ(LevelOffers::refused(Resources(dir / "assets")), std::vector<int>{3});
    ASSERT_EQ(log.errorCount(), 1u);
    EXPECT_NE(log.errors().front().find("level 3"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(ShippedLevels, EveryValueReadsAsItsType) {
    // Names are matched against these sets, so every occurrence in an entry is parsed, repeats
    // included. An absent setting is no failure here; the tests below ask for those a level needs.
    const std::set<std::string> ints = {"StartType", "StartPlayer", "PelotonStart", "Half",
                                        "EndPlayer", "Mountain",    "Cyclists",     "Peloton",
                                        "Cars",      "PursuitMode"};
    const std::set<std::string> reals = {"PelotonSpeed", "MaxEnemySpeed", "MaxTime", "HalfTime",
                                         "GoalTime"};
    for (int level : kAllLevels) {
        const LevelEntry settings = entry(level);
        for (const LevelElement& e : settings.elements()) {
            if (ints.count(e.name)) {
                EXPECT_TRUE(LevelValue::toInt(e.text)) << level << " " << e.name;
            }
            if (reals.count(e.name)) {
                EXPECT_TRUE(LevelValue::toReal(e.text)) << level << " " << e.name;
            }
            if (e.name == "ActiveZone") {
                EXPECT_TRUE(LevelValue::toZoneList(e.text)) << level;
            }
        }
    }
}

TEST_F(ShippedLevels, EveryEntryHasRivalsAndAClockThatEndsTheRun) {
    for (int level : kAllLevels) {
        const LevelEntry e = entry(level);
        // Exactly one, so a second Cyclists line fails as well as none.
        EXPECT_EQ(e.count("Cyclists"), 1) << level;
        // Survival is not asked for a time limit, and Endless below only for a long one, since
        // neither is held to the award times.
        if (typeOf(e) == "Survival") continue;
        ASSERT_TRUE(realOf(e, "MaxTime")) << level;
        EXPECT_GT(*realOf(e, "MaxTime"), 0.0f) << level;
        if (typeOf(e) == "Endless") {
            EXPECT_GE(*realOf(e, "MaxTime"), 3600.0f) << "Endless needs hours";
            continue;
        }
        // The awards mean something: three within GoalTime, two within HalfTime.
        ASSERT_TRUE(realOf(e, "HalfTime") && realOf(e, "GoalTime")) << level;
        // The three times must rise strictly, which leaves each award a stretch of time of its
        // own: GoalTime, then HalfTime, then MaxTime.
        EXPECT_LT(*realOf(e, "GoalTime"), *realOf(e, "HalfTime")) << level;
        EXPECT_LT(*realOf(e, "HalfTime"), *realOf(e, "MaxTime")) << level;
    }
}

TEST_F(ShippedLevels, SettingsComeInTheOrderTheReaderNeeds) {
    // Position is negative for a setting that is absent, and then the order does not matter:
    // Mountain at -1 passes against any Cyclists, while Mountain at 9 and Cyclists at 6 fails.
    const auto before = [](const LevelEntry& e, const char* first, const char* second) {
        const int a = e.position(first), b = e.position(second);
        return a < 0 || b < 0 || a < b;
    };
    for (int level : kAllLevels) {
        const LevelEntry e = entry(level);
        EXPECT_TRUE(before(e, "Type", "StartPlayer")) << level;
        EXPECT_TRUE(before(e, "Type", "EndPlayer")) << level;
        EXPECT_TRUE(before(e, "StartType", "StartPlayer")) << level;
        EXPECT_TRUE(before(e, "StartPlayer", "Cyclists")) << level;
        EXPECT_TRUE(before(e, "StartPlayer", "Cars")) << level;
        EXPECT_TRUE(before(e, "PelotonStart", "Peloton")) << level;
        EXPECT_TRUE(before(e, "Mountain", "Cyclists")) << level;
        // Here Half, EndPlayer and PelotonStart must follow StartPlayer as well, which the stages
        // are not held to.
        if (level >= 100) {
            for (const char* index : {"Half", "EndPlayer", "PelotonStart", "Cars"}) {
                EXPECT_TRUE(before(e, "StartPlayer", index)) << level << " " << index;
            }
        }
    }
}

TEST_F(ShippedLevels, TheGridAndTheCarsFitOnTheRoute) {
    for (int level : kAllLevels) {
        const LevelEntry e = entry(level);
        const int length = routeLength(level);
        ASSERT_GT(length, 0) << level;
        const int riders = intOf(e, "Cyclists").value_or(0);
        const int cars = intOf(e, "Cars").value_or(0);
        // A missing start becomes -1, which fails the lower bound below instead of passing
        // unnoticed.
        std::vector<int> starts = {intOf(e, "StartPlayer").value_or(-1)};
        // Endless and Survival start at one of the scene's four waypoints instead.
        if (level >= 100) starts = sceneOf(level).startingPoints;
        for (int start : starts) {
            // Room is counted as one waypoint plus one for every full eight riders: 20 riders need
            // a start at 3 or later.
            EXPECT_GE(start, 1 + riders / 8) << level << ": no room behind the start";
            // Cars take four waypoints each ahead of the start: from 8 with 3 cars the reach is
            // 21, so the route needs at least 22 points.
            EXPECT_LT(start + 4 * cars + 1, length) << level << ": cars past the end";
        }
        for (const char* index : {"Half", "EndPlayer"}) {
            if (const auto i = intOf(e, index)) {
                EXPECT_GE(*i, 0) << level << " " << index;
                EXPECT_LT(*i, length) << level << " " << index;
            }
        }
        if (const auto at = intOf(e, "PelotonStart")) {
            EXPECT_LT(*at, length) << level;
            // The peloton stands behind its own start at eight riders to a waypoint, so 24 riders
            // need PelotonStart at 3 or later.
            EXPECT_GE(*at - intOf(e, "Peloton").value_or(0) / 8, 0) << level;
        }
    }
}

TEST_F(ShippedLevels, StageTypesGetWhatTheirRulesNeed) {
    // Gathers the types in use, so the end of the test can tell that each one listed there occurs
    // in at least one level.
    std::set<StageType> seen;
    for (int level : kAllLevels) {
        const LevelEntry e = entry(level);
        const StageType type = StageTypes::fromText(typeOf(e));
        seen.insert(type);
        if (type == StageType::Peloton) {
            for (const char* needed : {"PelotonStart", "Peloton", "PelotonSpeed"}) {
                EXPECT_NE(e.first(needed), nullptr) << level << " " << needed;
            }
        }
        if (e.count("Peloton")) {
            EXPECT_GT(*intOf(e, "Peloton"), 0) << level;
        }
        // A stage with rivals outside a peloton needs a top speed for them. A missing or
        // unreadable value reads as 0 and fails.
        if (type != StageType::Peloton && level < 100 && intOf(e, "Cyclists").value_or(0) > 0) {
            EXPECT_GT(realOf(e, "MaxEnemySpeed").value_or(0.0f), 0.0f) << level;
        }
    }
    // Level 21 gets its energy rules only as one of these two.
    const std::string queen = typeOf(entry(21));
    EXPECT_TRUE(queen == "Specs" || queen == "EscapedMount") << queen;
    EXPECT_EQ(typeOf(entry(100)), "Endless");
    EXPECT_EQ(typeOf(entry(101)), "Survival");
    for (StageType t :
         {StageType::Plain, StageType::Endless, StageType::Survival, StageType::Peloton,
          StageType::Specs, StageType::SpecsMount, StageType::EscapedMount,
          StageType::EscapedMountCars, StageType::Energy, StageType::Yinkana}) {
        EXPECT_TRUE(seen.count(t)) << StageTypes::text(t);
    }
}

TEST_F(ShippedLevels, ZonesNameZonesOfTheirScene) {
    for (int level : kAllLevels) {
        const LevelEntry e = entry(level);
        const LevelElement* zones = e.first("ActiveZone");
        if (!zones) continue;
        const RaceSceneData& scene = sceneOf(level);
        // A list that cannot be read becomes empty and is caught by the next check.
        const std::vector<int> list =
            LevelValue::toZoneList(zones->text).value_or(std::vector<int>{});
        EXPECT_FALSE(list.empty()) << level;
        for (int k : list) {
            // Zones are numbered from 1 but stored from 0, so zone 3 is element 2. These
            // expectations do not stop the test, so the range is tested again before the index.
            EXPECT_GE(k, 1) << level;
            EXPECT_LE(k, static_cast<int>(scene.zones.size())) << level;
            // A zone lines the level's own road.
            if (k >= 1 && k <= static_cast<int>(scene.zones.size())) {
                EXPECT_EQ(scene.zones[static_cast<std::size_t>(k - 1)].slot, level) << level;
            }
        }
    }
}

TEST_F(ShippedLevels, EveryLevelIsDescribedInAllNineLanguages) {
    for (int level : kAllLevels) {
        const LevelEntry e = entry(level);
        std::set<std::string> lines;
        for (const char* lang : kLanguages) {
            for (int line = 1; line <= 3; ++line) {
                // Language and line number join into the element's name, from EN1 to ZH3.
                const std::string name = std::string(lang) + std::to_string(line);
                const LevelElement* el = e.first(name);
                ASSERT_NE(el, nullptr) << level << " " << name;
                EXPECT_FALSE(LevelValue::trim(el->text).empty()) << level << " " << name;
                lines.insert(el->text);
            }
        }
        // Nine languages with three lines each make 27. The set drops equal texts, so one line
        // used twice, even within a language, gives 26.
        EXPECT_EQ(lines.size(), 27u) << level << ": a line repeated instead of translated";
    }
}

TEST_F(ShippedLevels, EveryStageIsItsOwnRace) {
    std::set<std::string> descriptions;
    // The entry is a temporary that lives until the end of this statement, long enough for the set
    // to copy the text.
    for (int level : kAllLevels) descriptions.insert(entry(level).first("EN1")->text);
    // Equal sizes mean that no two levels share their first English line.
    EXPECT_EQ(descriptions.size(), kAllLevels.size());
    // The stages end at 22, so the next number must have no entry.
    EXPECT_FALSE(file_->hasEntry(23));
}

}  // namespace
}  // namespace velorun
