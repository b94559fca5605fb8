/*
 * The ProfileFixture tests run a PlayerProfile over an in-memory preference store and compare what
 * the profile returns with what the raw keys hold. The profile writes into the store it is given,
 * so a test can seed keys by hand before building the profile and read them afterwards by name.
 * Together they fix the stored format: a first-run set of values, and strings in which one
 * character stands for one level or one bike. The last test needs no store and checks the
 * conversion between hex strings and colours.
 */
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "shared/ColorString.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

class ProfileFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        prefs = Prefs::open(":memory:", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // prefs without checking it.
        ASSERT_TRUE(prefs) << error;
    }
    // Owned by the fixture, so it outlives the profiles, which are locals or temporaries of the
    // test bodies.
    std::unique_ptr<Prefs> prefs;
};

TEST_F(ProfileFixture, EmptyStoreAfterFirstRunHoldsExactlyTheFirstRunValues) {
    PlayerProfile profile(*prefs);
    profile.writeMenuCreationFlags();
    profile.initialiseFirstRun();
    using V = std::variant<int, float, std::string>;
    // The type of each value matters as well as the number, because it picks the getter used
    // below: 50 is read with getInt, 0.0f with getFloat and a literal such as "20000" with
    // getString.
    std::map<std::string, V> expected{{"M1", "000000"},
                                      {"M2", "FFFFFF"},
                                      {"C1", "000000"},
                                      {"C2", "FFFFFF"},
                                      {"TipoMaillot", 1},
                                      {"TipoCulote", 1},
                                      {"Gold", 50},
                                      {"Control", 0},
                                      {"MaxMeters", 0},
                                      {"MaxAccelMeters", 0},
                                      {"TotalMeters", 0},
                                      {"Bikes", "20000"},
                                      {"Speed", "00000"},
                                      {"Accel", "00000"},
                                      {"Turn", "00000"},
                                      {"MaxTime", 0.0f},
                                      {"MaxAccelTime", 0.0f},
                                      {"TotalTime", 0.0f},
                                      {"Cups", "0000000000000000000000"},
                                      {"Levels", "0XXXXXXXXXXXXXXXXXXXXX"},
                                      {"Score", 0},
                                      {"AdControl", 0},
                                      {"Sound", 1},
                                      {"levels0", 1},
                                      {"BuyBtn0", 1}};
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(prefs->hasKey(key)) << key;
        // get_if gives null when the variant holds another type, so the chain ends in the one
        // branch that fits. The fallback -99 equals none of the expected numbers; a getter that
        // fell back would therefore fail the comparison instead of passing for a stored 0.
        if (auto* i = std::get_if<int>(&value)) {
            EXPECT_EQ(prefs->getInt(key, -99), *i) << key;
        } else if (auto* f = std::get_if<float>(&value)) {
            EXPECT_EQ(prefs->getFloat(key, -99), *f) << key;
        } else {
            EXPECT_EQ(prefs->getString(key), std::get<std::string>(value)) << key;
        }
    }
    // These keys must still be absent after the first run; of the numbered "levels" keys, 0 is set
    // and 1 is not.
    EXPECT_FALSE(prefs->hasKey("Lang"));
    EXPECT_FALSE(prefs->hasKey("lang"));
    EXPECT_FALSE(prefs->hasKey("levels1"));
}

TEST_F(ProfileFixture, MarkerKeepsAnInitialisedProfileUntouched) {
    prefs->setString("M1", "123456");
    // 999 differs from the first-run value of 50, so an overwrite would show.
    prefs->setInt("Gold", 999);
    PlayerProfile(*prefs).initialiseFirstRun();
    EXPECT_EQ(prefs->getInt("Gold"), 999);
    EXPECT_FALSE(prefs->hasKey("Bikes"));  // not repaired: only "M1" marks the profile
    EXPECT_TRUE(prefs->hasKey("Levels"));  // tested on its own
}

// The string goes from "0XXX..." to "2XXX..." to "2LXX...": a change replaces one character at a
// zero-based index and keeps the other 21. A digit doubles as the number of awards, so '2' at
// index 0 gives 2.
TEST_F(ProfileFixture, LevelTransitionsRebuildTheWholeString) {
    PlayerProfile profile(*prefs);
    profile.initialiseFirstRun();
    profile.setLevelState(0, '2');
    profile.setLevelState(1, 'L');
    EXPECT_EQ(prefs->getString("Levels"), "2LXXXXXXXXXXXXXXXXXXXX");
    profile.setLevelState(1, '0');
    EXPECT_EQ(profile.levelState(1), '0');
    EXPECT_EQ(profile.awards(0), 2);
    EXPECT_EQ(profile.awards(2), 0);  // 'X' counts as no award
    profile.setLevelState(22, '3');   // outside: ignored
    // Index 22 is one past the last of 22 characters. The unchanged length shows that the write
    // did not append to the string.
    EXPECT_EQ(prefs->getString("Levels").size(), 22u);
}

// Bikes are counted from 1, so bike 3 owns the third digit. The second call replaces the first:
// the digit ends as 2, not as 1 + 2 = 3.
TEST_F(ProfileFixture, UpgradesAreOneDigitPerBike) {
    PlayerProfile profile(*prefs);
    profile.initialiseFirstRun();
    profile.setUpgradeLevel(ProfileKeys::Speed, 3, 1);
    profile.setUpgradeLevel(ProfileKeys::Speed, 3, 2);
    EXPECT_EQ(prefs->getString("Speed"), "00200");
}

TEST_F(ProfileFixture, EditedOutsideTheGameReadsSafelyAndIsNotRewritten) {
    // Created before the first read, so that the error logged while reading "M2" is captured.
    Log::Capture capture;
    prefs->setString("Levels", "0X");
    prefs->setString("Bikes", "11110");
    prefs->setString("Speed", "9x3");
    prefs->setString("M2", "12345");
    PlayerProfile profile(*prefs);
    // A string that is too short is filled up with 'X' to 22 characters, but only in the returned
    // value.
    EXPECT_EQ(profile.levels(), "0XXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(profile.levelState(5), 'X');
    // "11110" holds no '2', so no bike is marked as equipped and the answer falls back to bike 1.
    EXPECT_EQ(profile.equippedBike(), 1);
    EXPECT_EQ(profile.upgradeLevel(ProfileKeys::Speed, 1), 0);  // '9' is not 0-5
    EXPECT_EQ(profile.upgradeLevel(ProfileKeys::Speed, 3), 3);
    // "9x3" has three characters, so bike 5 has no digit and reads as level 0.
    EXPECT_EQ(profile.upgradeLevel(ProfileKeys::Speed, 5), 0);
    // Five digits do not make a colour: the result is opaque white, along with the logged error.
    EXPECT_EQ(profile.color("M2"), glm::u8vec4(255, 255, 255, 255));
    EXPECT_TRUE(capture.contains(Log::Level::Error, "12345 is not a valid color string."));
    // Reading never writes.
    EXPECT_EQ(prefs->getString("Levels"), "0X");
    EXPECT_EQ(prefs->getString("Speed"), "9x3");
}

// Bikes 1 and 4 both carry a '2' in "21020"; the later one wins, and counting from 1 gives 4.
TEST_F(ProfileFixture, EquippedBikeIsTheLastTwo) {
    prefs->setString("Bikes", "21020");
    EXPECT_EQ(PlayerProfile(*prefs).equippedBike(), 4);
}

// A purchase above the balance returns false and takes nothing, while one of exactly the balance
// is allowed and leaves 0. A negative addition stops at 0 instead of giving -5.
TEST_F(ProfileFixture, TokensNeverGoNegative) {
    PlayerProfile profile(*prefs);
    profile.setGold(100);
    EXPECT_FALSE(profile.spendGold(150));
    EXPECT_EQ(profile.gold(), 100);
    EXPECT_TRUE(profile.spendGold(100));
    EXPECT_EQ(profile.gold(), 0);
    profile.addGold(-5);
    EXPECT_EQ(profile.gold(), 0);
}

TEST(ColorString, FormatAndParse) {
    EXPECT_EQ(ColorString::format(glm::u8vec3(255, 128, 0)), "FF8000");
    // The digits may be in either case and may follow "#", "0x" or both in that order. Alpha is
    // always 255 here, since six digits carry no alpha.
    for (const char* text : {"FF8000", "ff8000", "#FF8000", "0xff8000", "#0xFf8000"}) {
        auto c = ColorString::parse(text);
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(*c, glm::u8vec4(255, 128, 0, 255)) << text;
    }
    // Too short, too long, not hex, empty, and the two prefixes in the wrong order. "# FF800" has
    // six characters after the "#", so a check of the length alone would let its space through.
    for (const char* text : {"FF800", "FF80000", "GG8000", "", "0x#FF8000", "# FF800"}) {
        EXPECT_FALSE(ColorString::parse(text)) << text;
    }
    // The message quotes the text without its "#".
    EXPECT_EQ(ColorString::errorText("#FF800"), "FF800 is not a valid color string.");
}

}  // namespace
}  // namespace velorun
