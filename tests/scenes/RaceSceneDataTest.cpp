/*
 * Feeds small XML texts to the scene and tour parser and checks both what it stores and how it
 * refuses. Good input must yield routes by slot, zones in order and number lists of full length.
 * Bad input must make the parse return false and leave an error in the log, which a capture
 * collects for the duration of one case. The later tests go further and demand a single error that
 * names the file and the offending value.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "scenes/RaceSceneData.h"

namespace velorun {
namespace {

// Written out of order on purpose: slot 4 comes before slot 0 and zone 2 before zone 1, so the
// checks can tell sorting and slot lookup from plain reading order. Slots 1 to 3 are left empty.
constexpr const char* kScene = R"(<RaceScene index="9" name="Test">
  <StartingPoints>3 7 2 6</StartingPoints>
  <Route slot="4" facing="forward"><P x="0" y="1.5" z="0"/><P x="0" y="2" z="8"><Alt x="2" y="2" z="8"/></P></Route>
  <Route slot="0" facing="backward" closed="1"><P x="1" y="0" z="0"/></Route>
  <Zone number="2" slot="4" from="0" to="1" kind="Cones"/>
  <Zone number="1" slot="4" from="0" to="1" kind="Water"/>
</RaceScene>)";

TEST(RaceSceneData, ReadsRoutesStartsAndZones) {
    RaceSceneData d;
    ASSERT_TRUE(d.parseScene(kScene));
    EXPECT_EQ(d.name, "Test");
    EXPECT_EQ(d.startingPoints, (std::vector<int>{3, 7, 2, 6}));
    // The count is the highest slot plus one, gaps included: slots 0 and 4 give 5. An empty slot
    // in between, such as 2, reads as null.
    EXPECT_EQ(d.slotCount(), 5);
    ASSERT_TRUE(d.route(4));
    EXPECT_EQ(d.route(4)->points.size(), 2u);
    EXPECT_EQ(d.route(4)->points[1], glm::vec3(0.0f, 2.0f, 8.0f));
    // Alternatives run parallel to the points, one entry each, empty where the road does not fork.
    // Both lists must keep the same length for an index to mean the same waypoint.
    ASSERT_EQ(d.route(4)->alternatives.size(), 2u);
    EXPECT_FALSE(d.route(4)->alternatives[0]);
    EXPECT_EQ(d.route(4)->alternatives[1], glm::vec3(2.0f, 2.0f, 8.0f));  // a fork
    EXPECT_FALSE(d.route(4)->facingBack);
    ASSERT_TRUE(d.route(0));
    EXPECT_TRUE(d.route(0)->facingBack);
    EXPECT_TRUE(d.route(0)->closed);
    EXPECT_EQ(d.route(2), nullptr);
    ASSERT_EQ(d.zones.size(), 2u);
    EXPECT_EQ(d.zones[0].number, 1);  // in the level file's order
    EXPECT_EQ(d.zones[0].kind, RaceZone::Kind::Water);
    EXPECT_EQ(d.zones[1].kind, RaceZone::Kind::Cones);
}

TEST(RaceSceneData, MalformedDataIsReportedNotTrusted) {
    // One kind of damage per text: a slot that is no number, a bad coordinate, a fork without y
    // and z, an unknown zone kind, a word among the starts, and XML that breaks off.
    const char* broken[] = {
        "<RaceScene><Route slot=\"x\"/></RaceScene>",
        "<RaceScene><Route slot=\"1\"><P x=\"1\" y=\"a\" z=\"0\"/></Route></RaceScene>",
        "<RaceScene><Route slot=\"1\"><P x=\"1\" y=\"0\" z=\"0\"><Alt x=\"1\"/></P></Route>"
        "</RaceScene>",
        "<RaceScene><Zone number=\"1\" slot=\"1\" from=\"0\" to=\"3\" kind=\"Lava\"/></RaceScene>",
        "<RaceScene><StartingPoints>1 two</StartingPoints></RaceScene>",
        "<RaceScene><Route",
    };
    for (const char* text : broken) {
        // Made anew for each text, so the count belongs to this parse alone.
        Log::Capture log;
        RaceSceneData d;
        EXPECT_FALSE(d.parseScene(text)) << text;
        EXPECT_GE(log.errorCount(), 1u) << text;
    }
}

// Indices and counts the builder turns into lists: each is checked against the routes read,
// with one line naming the file, the element and the value, before anything is sized by it.
TEST(RaceSceneData, IndicesAndCountsOutsideTheRoutesAreRefusedWithOneLine) {
    // Three waypoints, so the valid indices are 0 to 2. That makes to="3" the first value past the
    // end.
    const std::string road =
        R"(<Route slot="4"><P x="0" y="0" z="0"/><P x="0" y="0" z="8"/><P x="0" y="0" z="16"/>)"
        "</Route>";
    // `said` is the part of the message that must point at the culprit, usually the value exactly
    // as written in the XML.
    struct Case {
        std::string body;
        const char* said;
    };
    const Case cases[] = {
        {road + R"(<Zone number="0" slot="4" from="0" to="1" kind="Water"/>)", "Zone number '0'"},
        {road + R"(<Zone number="-1" slot="4" from="0" to="1" kind="Water"/>)", "'-1'"},
        {road + R"(<Zone number="2000000000" slot="4" from="0" to="1" kind="Crowd"/>)",
         "'2000000000'"},
        {road + R"(<Zone number="1" slot="7" from="0" to="1" kind="Crowd"/>)", "slot '7'"},
        {road + R"(<Zone number="1" slot="4" from="1" to="3" kind="Cones"/>)", "to '3'"},
        {road + R"(<Zone number="1" slot="4" from="-5" to="1" kind="Cones"/>)", "from '-5'"},
        {R"(<Route slot="2147483647"><P x="0" y="0" z="0"/></Route>)", "'2147483647'"},
        {R"(<Route slot="23"><P x="0" y="0" z="0"/></Route>)", "Route slot '23'"},
        {road + road, "Route slot '4' comes twice"},
        {R"(<Route slot="1"><P x="1e30" y="0" z="0"/></Route>)", "'1e30'"},
        {road + "<StartingPoints>3 -1 2 6</StartingPoints>", "waypoint -1"},
        {road + "<StartingPoints>3 99999999 2 6</StartingPoints>", "waypoint 99999999"},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        RaceSceneData d;
        EXPECT_FALSE(d.parseScene("<RaceScene>" + c.body + "</RaceScene>", "Routes/Scene1.xml"))
            << c.body;
        // Exactly one, where the test above accepts more. It is an ASSERT because the next line
        // takes the first error, which an empty list does not have.
        ASSERT_EQ(log.errorCount(), 1u) << c.body;
        const std::string line = log.errors().front();
        EXPECT_NE(line.find("Routes/Scene1.xml"), std::string::npos) << line;
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        // Holds even after a refusal: whatever zones were kept have usable numbers, and the slot
        // count stays bounded, so a slot such as 2147483647 has not sized anything.
        for (const RaceZone& z : d.zones) EXPECT_GE(z.number, 1) << c.body;
        EXPECT_LE(d.slotCount(), RaceSceneData::kTourLevels + 1) << c.body;
    }
}

TEST(RaceSceneData, TourPricesAndPrizesOutsideTheirRangeAreRefused) {
    std::string numbers;
    // 21 entries here and one more appended below make 22, the full count. The length is therefore
    // right and the last value is the sole reason to refuse.
    for (int i = 0; i < 21; ++i) numbers += "10 ";
    for (const char* last : {"-1", "2147483647"}) {
        Log::Capture log;
        RaceSceneData d;
        EXPECT_FALSE(d.parseTour("<Tour><Prizes>" + numbers + last + "</Prizes><UnlockPrices>" +
                                     numbers + "10</UnlockPrices></Tour>",
                                 "Tour.xml"));
        ASSERT_EQ(log.errorCount(), 1u) << last;
        EXPECT_NE(log.errors().front().find("Tour.xml: Prizes"), std::string::npos);
        EXPECT_NE(log.errors().front().find(last), std::string::npos);
    }
}

TEST(RaceSceneData, TheTourNeedsAPrizeAndAPriceForEveryLevel) {
    std::string numbers;
    // Entry i holds 10 * i, so a shifted list would show: index 21 must read 210. The first entry,
    // 0, is accepted as a price and a prize.
    for (int i = 0; i < 22; ++i) numbers += std::to_string(10 * i) + " ";
    RaceSceneData d;
    EXPECT_TRUE(d.parseTour("<Tour><Prizes>" + numbers + "</Prizes><UnlockPrices>" + numbers +
                            "</UnlockPrices></Tour>"));
    EXPECT_EQ(d.prizes.size(), 22u);
    EXPECT_EQ(d.unlockPrices[21], 210);
    Log::Capture log;
    RaceSceneData shortTour;
    // The prices are complete here, so the one error comes from the three prizes.
    EXPECT_FALSE(shortTour.parseTour("<Tour><Prizes>1 2 3</Prizes><UnlockPrices>" + numbers +
                                     "</UnlockPrices></Tour>"));
    EXPECT_EQ(log.errorCount(), 1u);
}

}  // namespace
}  // namespace velorun
