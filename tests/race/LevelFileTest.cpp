/*
 * Follows a level's settings from text to handlers. LevelFile parses an XML document and hands out
 * one level's entry as a flat list of name and text pairs, LevelReader passes those pairs in order
 * to callbacks registered by name, and LevelValue turns their text into typed values or nullopt.
 * The reader tests build a LevelEntry by hand, so they do not depend on the XML side. Failures are
 * checked through return values and through Log::Capture, which must exist before the call
 * expected to log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "race/LevelFile.h"
#include "race/LevelReader.h"
#include "race/LevelValue.h"

namespace velorun {
namespace {

// Blanks, including tabs and newlines, may surround the number but not split the sign from its
// digits. 9999999999 does not fit a 32-bit int and must be refused, not wrapped or clamped.
TEST(LevelValue, IntsTakeASignAndBlanksAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {{"12", 12},
                          {" -3 ", -3},
                          {"+4", 4},
                          {"\n\t7\n", 7},
                          {"0", 0},
                          {"1.5", std::nullopt},
                          {"", std::nullopt},
                          {"  ", std::nullopt},
                          {"abc", std::nullopt},
                          {"4x", std::nullopt},
                          {"9999999999", std::nullopt},
                          {"+-2", std::nullopt},
                          {"- 2", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(LevelValue::toInt(c.text), c.value) << c.text;
}

// Exponents, nan and inf are refused although the C library's float parsing accepts them, so a
// level cannot bring in a non-finite value.
TEST(LevelValue, RealsUseAPointAndStayFinite) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The accepted values are exact in binary, which is why plain equality works here without a
    // tolerance.
    const Case cases[] = {{"90", 90.0f},         {"12.5", 12.5f},       {" 3.25 ", 3.25f},
                          {"-0.5", -0.5f},       {"+2", 2.0f},          {"1,5", std::nullopt},
                          {"1e3", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
                          {"", std::nullopt},    {"fast", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(LevelValue::toReal(c.text), c.value) << c.text;
}

// One empty piece, at either end or in the middle, refuses the whole list. Repeats and order are
// kept; whether a zone with that number exists is a separate question for the generator.
TEST(LevelValue, ZoneListsAreNumbersBetweenBangs) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> zones;
    };
    const Case cases[] = {{"1!3!4", std::vector<int>{1, 3, 4}},
                          {"2", std::vector<int>{2}},
                          {"1!1", std::vector<int>{1, 1}},
                          {" 1 ! 2 ", std::vector<int>{1, 2}},
                          {"1!!2", std::nullopt},
                          {"!1", std::nullopt},
                          {"1!", std::nullopt},
                          {"1;2", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(LevelValue::toZoneList(c.text), c.zones) << c.text;
}

std::vector<std::string> names(const LevelEntry& entry) {
    std::vector<std::string> out;
    for (const LevelElement& e : entry.elements()) out.push_back(e.name);
    return out;
}

// The deeper L3A wins because it comes first in document order. Only elements inside a group count
// as settings, whatever the group is called, so the Type directly under L3A is passed over.
TEST(LevelFile, FindsTheFirstEntryAnywhereAndFlattensItsGroupsInOrder) {
    LevelFile file;
    ASSERT_TRUE(file.parse(R"(<Game><Tour><Week>
        <L3A>
          <Type>ignored: not inside a group</Type>
          <Setup><Type>Specs</Type><StartType>2</StartType></Setup>
          <Anything><StartPlayer>7</StartPlayer><Cyclists>4</Cyclists></Anything>
        </L3A></Week>
        <L3A><Setup><Type>Second</Type></Setup></L3A>
      </Tour></Game>)"));
    const auto entry = file.entry(3);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->level(), 3);
    EXPECT_EQ(names(*entry),
              (std::vector<std::string>{"Type", "StartType", "StartPlayer", "Cyclists"}));
    EXPECT_EQ(entry->first("Type")->text, "Specs");
    // Positions count from zero across group borders: Type 0, StartType 1, StartPlayer 2, Cyclists
    // 3.
    EXPECT_EQ(entry->position("Cyclists"), 3);
    EXPECT_EQ(entry->count("Type"), 1);
    EXPECT_TRUE(file.hasEntry(3));
    // Level 30 begins with the same digit as level 3, so matching on a prefix of the name would
    // fail here.
    EXPECT_FALSE(file.hasEntry(30));
}

TEST(LevelFile, TextIsKeptWholeAndElementNamesAreCaseSensitive) {
    LevelFile file;
    ASSERT_TRUE(
        file.parse("<R><L1A><G><EN1>  Off  they go!  </EN1><type>Specs</type></G></L1A></R>"));
    const auto entry = file.entry(1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->first("EN1")->text, "  Off  they go!  ");
    EXPECT_EQ(entry->first("Type"), nullptr);
    EXPECT_NE(entry->first("type"), nullptr);
}

TEST(LevelFile, AMissingEntryOrABrokenDocumentIsLoggedAndYieldsNothing) {
    Log::Capture log;
    LevelFile file;
    // The document is valid and has a level 1, so only the lookup of level 2 can cause the error.
    ASSERT_TRUE(file.parse("<R><L1A/></R>"));
    EXPECT_FALSE(file.entry(2));
    EXPECT_TRUE(log.contains(Log::Level::Error, "L2A"));

    // Drops the line about L2A so that the count below covers the broken document alone.
    log.clear();
    LevelFile broken;
    EXPECT_FALSE(broken.parse("<R><L1A><G><Type>Specs</G></R>"));
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_TRUE(log.contains(Log::Level::Error, "not an XML document"));
    // Comes after the count because a lookup that finds nothing can log a line of its own.
    EXPECT_FALSE(broken.entry(1));
}

TEST(LevelFile, ElementNameIsLPlusNumberPlusA) {
    EXPECT_EQ(LevelFile::elementName(1), "L1A");
    EXPECT_EQ(LevelFile::elementName(22), "L22A");
    EXPECT_EQ(LevelFile::elementName(100), "L100A");
}

// A name without a handler neither ends the reading nor counts as applied: two Cyclists and one
// Cars make 3.
TEST(LevelReader, AppliesInOrderRepeatsSettingsAndSkipsUnknownNames) {
    LevelEntry entry(5, {{"Cyclists", "2"}, {"Unknown", "x"}, {"Cyclists", "3"}, {"Cars", "1"}});
    std::vector<std::string> seen;
    LevelReader reader;
    for (const char* name : {"Cyclists", "Cars"}) {
        reader.on(name, [&seen](const LevelElement& e, std::string&) {
            seen.push_back(e.name + "=" + e.text);
            return true;
        });
    }
    const auto result = reader.read(entry);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.applied, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"Cyclists=2", "Cyclists=3", "Cars=1"}));
}

TEST(LevelReader, ARefusedElementEndsTheReadingWithALineNamingLevelElementAndValue) {
    // The second A stands behind the refused B, so applied stays at 1 only if the reading really
    // stops there.
    LevelEntry entry(7, {{"A", "1"}, {"B", "oops"}, {"A", "2"}});
    int applied = 0;
    LevelReader reader;
    reader.on("A", [&](const LevelElement&, std::string&) { return ++applied, true; });
    // A handler refuses by returning false and gives its reason through the string it is passed.
    reader.on("B", [](const LevelElement&, std::string& why) {
        why = "is not a number";
        return false;
    });
    Log::Capture log;
    const auto result = reader.read(entry);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.failedElement, "B");
    EXPECT_EQ(applied, 1);
    // Must be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(log.errorCount(), 1u);
    const std::string line = log.errors().front();
    EXPECT_NE(line.find("level 7"), std::string::npos) << line;
    EXPECT_NE(line.find("B"), std::string::npos) << line;
    EXPECT_NE(line.find("'oops'"), std::string::npos) << line;
}

}  // namespace
}  // namespace velorun
