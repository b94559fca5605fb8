/*
 * Checks how the results of the endless and survival modes are scored: each call updates totals
 * and records in the profile and returns the lines to show in the player's language. Most tests
 * call the scoring functions directly on a new engine's profile. The last goes through the race
 * controller, which passes on the rider's and session's values and writes the lines into its
 * labels. The control mode selects the record key, while both modes share one total.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/UiText.h"
#include "race/GameController.h"
#include "race/OpenEndedResults.h"
#include "rider/CyclistController.h"

namespace velorun::test {
namespace {

// The record line shows the record from before the run, even when the run beats it. The comparison
// uses the unrounded distance: 1234.5 beats a stored 1234, although both are shown as 1234.
// Spacing is compared too, and in language 8 it differs between the rows.
TEST(OpenEndedResults, EndlessLinesByLanguage) {
    struct Case {
        int lang, control;
        float meters;
        int record;
        const char* distance;
        const char* recordLine;
        const char* verdict;
    };
    const Case cases[] = {
        {0, 0, 1234.5f, 1234, "YOU HAVE RIDDEN 1234 METERS", "YOUR RECORD WAS 1234",
         "NEW RECORD!!"},
        {0, 0, 812.2f, 900, "YOU HAVE RIDDEN 812 METERS", "YOUR RECORD WAS 900", "TRY AGAIN"},
        {2, 0, 99.0f, 0, "99 METRO EGIN DITUZU", "ZURE MARKA 0", "MARKA BERRIA!!!!"},
        {5, 1, 10.0f, 50, "HAI PERCORSO 10  METRI", "IL TUO RECORD 50", "RIPROVA"},
        {6, 0, 10.0f, 5, "DU BIST 10  METER GEFAHREN", "DEINE REKORD 5", "NEUER REKORD!!!!"},
        {7, 0, 3.0f, 9, "PERCORRESTE 3  METROS", "TEU RECORD 9", "VOLTA A TENTAR"},
        {8, 0, 321.0f, 0, "你已经骑行了 321 米", "你的记录是0", "新记录!!"},
        {8, 1, 321.0f, 400, "你已经骑行了321 米", "你的记录是400", "再试一次"},
    };
    for (const Case& c : cases) {
        // A new engine per row starts with an empty profile, so a record from one row cannot
        // change the verdict of the next.
        Engine engine;
        Prefs& prefs = engine.prefs();
        // Control 0 keeps its record under "MaxMeters" and control 1 under "MaxAccelMeters", so
        // the old record must be placed where that mode looks.
        prefs.setInt(c.control == 0 ? "MaxMeters" : "MaxAccelMeters", c.record);
        const auto texts = OpenEndedResults::scoreEndless(prefs, c.lang, c.control, c.meters);
        ASSERT_TRUE(texts) << c.lang;
        EXPECT_EQ(texts->distance, c.distance);
        EXPECT_EQ(texts->record, c.recordLine);
        EXPECT_EQ(texts->verdict, c.verdict);
    }
}

// Exact halves go to the even neighbour: 1234.5 falls to 1234 but 1235.5 rises to 1236. Rounding
// halves up would break the first and third rows.
TEST(OpenEndedResults, HalvesRoundToEven) {
    struct Case {
        float meters;
        int whole;
    };
    const Case cases[] = {{1234.5f, 1234}, {1235.5f, 1236}, {0.5f, 0}, {10.49f, 10}, {10.51f, 11}};
    for (const Case& c : cases) EXPECT_EQ(OpenEndedResults::wholeMeters(c.meters), c.whole);
}

// Runs alternate between the two modes to show that neither touches the other's record. The first
// run counts as a record but stores 1234 again, because the record is kept in whole metres. The
// last run, 100 against 2000, changes nothing.
TEST(OpenEndedResults, EndlessRecordsAreKeptPerControlMode) {
    Engine engine;
    Prefs& prefs = engine.prefs();
    prefs.setInt("MaxMeters", 1234);
    OpenEndedResults::scoreEndless(prefs, 0, 0, 1234.5f);
    EXPECT_EQ(prefs.getInt("MaxMeters"), 1234);
    EXPECT_EQ(prefs.getInt("TotalMeters"), 1234);
    OpenEndedResults::scoreEndless(prefs, 0, 1, 2000.0f);
    EXPECT_EQ(prefs.getInt("MaxMeters"), 1234);
    EXPECT_EQ(prefs.getInt("MaxAccelMeters"), 2000);
    OpenEndedResults::scoreEndless(prefs, 0, 0, 1500.0f);
    EXPECT_EQ(prefs.getInt("MaxMeters"), 1500);
    EXPECT_EQ(prefs.getInt("MaxAccelMeters"), 2000);
    OpenEndedResults::scoreEndless(prefs, 0, 1, 100.0f);
    EXPECT_EQ(prefs.getInt("MaxAccelMeters"), 2000);
}

TEST(OpenEndedResults, TotalsAddUpOverSeveralRuns) {
    Engine engine;
    Prefs& prefs = engine.prefs();
    const float runs[] = {100.4f, 250.6f, 49.5f, 1000.0f};
    for (float m : runs) OpenEndedResults::scoreEndless(prefs, 0, 0, m);
    // Each run is rounded before it is added, giving 1401. Adding first would give 1400.5, which
    // rounds to 1400.
    EXPECT_EQ(prefs.getInt("TotalMeters"), 100 + 251 + 50 + 1000);
    const float times[] = {12.5f, 30.25f, 7.0f};
    for (float t : times) OpenEndedResults::scoreSurvival(prefs, 1, 1, t, 0);
    EXPECT_FLOAT_EQ(prefs.getFloat("TotalTime"), 12.5f + 30.25f + 7.0f);
    // Survival times are not rounded when stored. Control 1 keeps its best, 30.25, under its own
    // key, so "MaxTime" still reads as 0.
    EXPECT_FLOAT_EQ(prefs.getFloat("MaxAccelTime"), 30.25f);
    EXPECT_FLOAT_EQ(prefs.getFloat("MaxTime"), 0.0f);
}

// Times are shown with one decimal; 42.25 is exact in binary, so the tie goes to the even digit,
// 42.2, while 42.26 gives 42.3. Tokens are padded with zeros to four digits, and 1250 already
// fills them.
TEST(OpenEndedResults, SurvivalLinesAndPaddedTokens) {
    struct Case {
        int lang, control;
        float time;
        int coins;
        const char* timeLine;
        const char* earned;
    };
    const Case cases[] = {
        {0, 0, 42.25f, 7, "TIME SURVIVED : 42.2 s.", "TOKENS EARNED : 0007"},
        {0, 0, 42.26f, 1250, "TIME SURVIVED : 42.3 s.", "TOKENS EARNED : 1250"},
        {1, 0, 5.0f, 0, "HAS SOBREVIVIDO : 5.0 s.", "TOKENS GANADOS : 0000"},
        {2, 1, 5.0f, 99, "5.0 SEGUNDO IRAUN DUZU", "LORTUTAKO TOKENAK : 0099"},
        {4, 0, 5.0f, 999, "HAS SOBREVISCUT 5.0 SEGONS", "TOKENS GUANYATS: 0999"},
        {6, 0, 5.0f, 10, "DU HAST 5.0 SEKUNDEN ÜBERLEBT", "VERDIENTE TOKEN: 0010"},
        {8, 0, 5.0f, 10, "生存时间 : 5.0 秒.", "赚取的金币 : 0010"},
        {8, 1, 5.0f, 10, "生存时间 : 5.0 s.", "赚取的金币: 0010"},
    };
    for (const Case& c : cases) {
        Engine engine;
        const auto texts =
            OpenEndedResults::scoreSurvival(engine.prefs(), c.lang, c.control, c.time, c.coins);
        ASSERT_TRUE(texts) << c.lang;
        EXPECT_EQ(texts->time, c.timeLine);
        EXPECT_EQ(texts->earned, c.earned);
    }
}

// A record needs a strictly longer time, so 60 against 60 leaves it alone while the total goes
// from 100 to 160. A run with control 0 must not even create the other mode's key.
TEST(OpenEndedResults, AnEqualTimeIsNoRecordButCountsInTheTotal) {
    Engine engine;
    Prefs& prefs = engine.prefs();
    prefs.setFloat("MaxTime", 60.0f);
    prefs.setFloat("TotalTime", 100.0f);
    OpenEndedResults::scoreSurvival(prefs, 0, 0, 60.0f, 0);
    EXPECT_FLOAT_EQ(prefs.getFloat("MaxTime"), 60.0f);
    EXPECT_FLOAT_EQ(prefs.getFloat("TotalTime"), 160.0f);
    OpenEndedResults::scoreSurvival(prefs, 0, 0, 61.5f, 0);
    EXPECT_FLOAT_EQ(prefs.getFloat("MaxTime"), 61.5f);
    EXPECT_FALSE(prefs.hasKey("MaxAccelTime"));
}

// The modes differ here: endless adds to its total before the language is looked at, survival
// stores nothing at all. hasKey is used because reading a missing number gives 0 and would hide a
// stored zero.
TEST(OpenEndedResults, AnUnknownLanguageOnlyAddsTheEndlessTotal) {
    Engine engine;
    Prefs& prefs = engine.prefs();
    EXPECT_FALSE(OpenEndedResults::scoreEndless(prefs, 9, 0, 300.0f));
    EXPECT_EQ(prefs.getInt("TotalMeters"), 300);
    EXPECT_FALSE(prefs.hasKey("MaxMeters"));
    EXPECT_FALSE(OpenEndedResults::scoreSurvival(prefs, 9, 0, 30.0f, 10));
    EXPECT_FALSE(prefs.hasKey("TotalTime"));
    EXPECT_FALSE(prefs.hasKey("MaxTime"));
}

TEST(OpenEndedResults, TheRaceControllerFillsItsEndPanels) {
    Engine engine;
    World& w = engine.world();
    GameController& race = w.createObject("Main Camera").addComponent<GameController>();
    // Both components are disabled and no frame is stepped, so the values set by hand below are
    // the ones that the two check methods read.
    race.setEnabled(false);
    CyclistController& rider = w.createObject("Player").addComponent<CyclistController>();
    rider.setEnabled(false);
    race.playerController = &rider;
    const auto label = [&](const char* name) {
        return &w.createObject(name).addComponent<UiText>();
    };
    race.hud.endMetersText = label("EndMeters");
    race.hud.recordText = label("Record");
    race.hud.newRecordText = label("NewRecord");
    race.hud.endTimeText = label("EndTime");
    race.hud.earnedText = label("Earned");
    rider.meters = 640.4f;
    rider.collectedCoins = 30;
    race.session().raceTime = 75.04f;
    // No language or control is stored, so the English lines and the "MaxMeters" record apply.
    // 640.4 m is shown and stored as 640, and 75.04 s is later shown as 75.0.
    race.CheckEndlessStatus();
    EXPECT_EQ(race.hud.endMetersText->text(), "YOU HAVE RIDDEN 640 METERS");
    EXPECT_EQ(race.hud.recordText->text(), "YOUR RECORD WAS 0");
    EXPECT_EQ(race.hud.newRecordText->text(), "NEW RECORD!!");
    EXPECT_EQ(engine.prefs().getInt("MaxMeters"), 640);
    race.CheckSurvivalStatus();
    EXPECT_EQ(race.hud.endTimeText->text(), "TIME SURVIVED : 75.0 s.");
    EXPECT_EQ(race.hud.earnedText->text(), "TOKENS EARNED : 0030");
}

}  // namespace
}  // namespace velorun::test
