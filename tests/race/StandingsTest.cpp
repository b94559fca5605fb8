/*
 * Checks how one pass over the waypoint indices of a player and his rivals turns into a place, a
 * ranking, a rival speed limit, a win and a distance read-out. A test builds a Field, may change
 * its session, then calls pass(), which sets the player's waypoint and runs CalculatePositions
 * once. Results are read from the HUD texts, the standings and the session. Session options must
 * be set before the pass they are to affect, and the read-out carries over between passes through
 * its own text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiText.h"
#include "population/MoveWaypoints.h"
#include "race/GameController.h"
#include "race/LevelGenerator.h"
#include "race/Standings.h"
#include "rider/CyclistController.h"

namespace velorun {
namespace {

using Status = GameController::status;
constexpr float kTopSpeed = 10.0f;

// A race controller with a player and scripted rivals whose waypoint indices the test sets;
// nothing is stepped, each pass is run by hand.
struct Field {
    // The pointers kept here and in the standings lead to components in the world of `engine`, so
    // they are good only as long as the Field lives.
    explicit Field(const std::vector<int>& rivals, const std::string& type = "") {
        World& w = engine.world();
        GameObject& camera = w.createObject("Main Camera");
        camera.setActive(false);  // the controller's own set-up stays out of the way
        race = &camera.addComponent<GameController>();
        GameObject& holder = w.createObject("LevelGenerator");
        holder.setActive(false);
        generator = &holder.addComponent<LevelGenerator>();
        generator->type = type;
        race->generator = generator;
        race->session().setStage(type);
        // Both speeds start equal, so enemyMaxSpeed afterwards shows exactly what a pass took off.
        race->session().topSpeed = race->session().enemyMaxSpeed = kTopSpeed;
        player = &w.createObject("Player").addComponent<CyclistController>();
        player->gameObject().setActive(false);
        race->playerController = player;
        race->hud.posText = &w.createObject("Pos").addComponent<UiText>();
        race->hud.distanceText = &w.createObject("Distance").addComponent<UiText>();
        race->hud.distanceText->setText("0 M.");
        for (int at : rivals) {
            GameObject& o = w.createObject("Corredor");
            o.setActive(false);
            auto& rival = o.addComponent<MoveWaypoints>();
            rival.current = at;
            race->standings().rivals.push_back(&rival);
        }
    }
    void pass(int playerAt) {
        player->current = playerAt;
        race->CalculatePositions();
    }
    std::string place() const { return race->hud.posText->text(); }

    Engine engine;
    GameController* race = nullptr;
    LevelGenerator* generator = nullptr;
    CyclistController* player = nullptr;
};

TEST(Standings, PlacesCountTheRidersFurtherAlongTheRoute) {
    struct Case {
        std::vector<int> rivals;
        int player;
        const char* place;
    };
    // The place is one more than the number of rivals at or beyond the player's waypoint: with
    // rivals at 4, 9 and 9 and the player at 9, two count and the place is 3.
    const Case cases[] = {
        {{}, 3, "1"},        {{5, 7, 9}, 10, "1"}, {{5, 7, 9}, 8, "2"}, {{5, 7, 9}, 6, "3"},
        {{5, 7, 9}, 2, "4"}, {{9, 9, 9}, 9, "4"},  // a shared waypoint puts the player behind
        {{4, 9, 9}, 9, "3"},
    };
    for (const Case& c : cases) {
        Field f(c.rivals);
        f.pass(c.player);
        EXPECT_EQ(f.place(), c.place) << "player at " << c.player;
        EXPECT_EQ(f.race->standings().positions.size(), c.rivals.size() + 1);
    }
}

TEST(Standings, TheRankingListsRidersFurthestFirstWithTheirIds) {
    Field f({5, 12, 8});
    f.pass(10);
    const auto& list = f.race->standings().positions;
    ASSERT_EQ(list.size(), 4u);
    // The player has id 0 and the rivals count from 1 in the order they were added, so the rival
    // at 12 is 2, the one at 8 is 3 and the one at 5 is 1.
    const int ids[] = {2, 0, 3, 1};
    const int pos[] = {12, 10, 8, 5};
    for (std::size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(list[k].getID(), ids[k]) << k;
        EXPECT_EQ(list[k].getPos(), pos[k]) << k;
    }
    f.pass(20);  // the list is refilled, not appended to
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].getID(), 0);
}

TEST(Standings, RivalsSlowDownTheFurtherBackThePlayerRides) {
    struct Case {
        int place;  // 0-based
        float speed;
    };
    // The rows sit at the edges of the steps: places 0 and 1 keep 10, 2 to 6 lose 0.2, 7 to 15
    // lose 0.35, and from 16 on the loss is 0.5.
    const Case cases[] = {{0, 10.0f}, {1, 10.0f},  {2, 9.8f},  {6, 9.8f},
                          {7, 9.65f}, {15, 9.65f}, {16, 9.5f}, {30, 9.5f}};
    for (const Case& c : cases) {
        std::vector<int> rivals(40, 0);
        for (int i = 0; i < c.place; ++i) rivals[static_cast<std::size_t>(i)] = 50;
        Field f(rivals);
        f.pass(20);
        EXPECT_EQ(f.place(), std::to_string(c.place + 1));
        EXPECT_FLOAT_EQ(f.race->session().enemyMaxSpeed, c.speed) << "place " << c.place;
    }
}

TEST(Standings, SpecsStagesKeepTheLevelsRivalSpeed) {
    // Twenty rivals ahead cost 0.5 on an ordinary stage. "Specs" is spared and "SpecsMount" is
    // not, so a check of only the beginning of the type would break the second half.
    std::vector<int> rivals(20, 50);
    Field f(rivals, "Specs");
    f.pass(20);
    EXPECT_FLOAT_EQ(f.race->session().enemyMaxSpeed, kTopSpeed);
    Field mountain(rivals, "SpecsMount");
    mountain.pass(20);
    EXPECT_FLOAT_EQ(mountain.race->session().enemyMaxSpeed, kTopSpeed - 0.5f);
}

TEST(Standings, ACatchUpStageIsWonOnceARiderIsBehindThePlayer) {
    for (const char* type : {"Peloton", "EscapedMount", "EscapedMountCars"}) {
        Field f({30, 30, 31}, type);
        f.pass(29);
        EXPECT_EQ(f.race->raceStatus(), Status::Start) << type;
        f.pass(30);  // level with the rearmost is not past him
        EXPECT_EQ(f.race->raceStatus(), Status::Start) << type;
        // The rearmost riders are at 30, so 31 is the first index beyond them; the rival level
        // with the player at 31 does not hold up the win.
        f.pass(31);
        EXPECT_EQ(f.race->raceStatus(), Status::Win) << type;
    }
}

TEST(Standings, OtherStagesAreNeverWonByTheStandings) {
    Field plain({3}, "");
    plain.pass(10);
    EXPECT_EQ(plain.race->raceStatus(), Status::Start);
    Field alone({}, "Peloton");  // nobody to leave behind
    alone.pass(10);
    EXPECT_EQ(alone.race->raceStatus(), Status::Start);
    EXPECT_EQ(alone.place(), "1");
    EXPECT_FLOAT_EQ(alone.race->session().enemyMaxSpeed, kTopSpeed);
}

TEST(Standings, ThePursuitReadOutMovesHalfwayToTheGapEachPass) {
    Field f({12, 20});
    f.race->session().showDistance = true;
    f.race->session().pursuitMode = 1;  // the leader: waypoint 20 + 1, 11 ahead of the player at 10
    // A waypoint counts 3.25 m, so the gap is 11 * 3.25 = 35.75. Each pass averages the number
    // shown with the gap and rounds: (0 + 35.75) / 2 gives 18, then (18 + 35.75) / 2 gives 27.
    // From 35 the average is 35.375, which rounds to 35 again, so the read-out rests there.
    const char* shown[] = {"18 M.", "27 M.", "31 M.", "33 M.", "34 M.", "35 M.", "35 M."};
    for (const char* s : shown) {
        f.pass(10);
        EXPECT_EQ(f.race->hud.distanceText->text(), s);
    }
}

TEST(Standings, TheRearPursuitChasesTheLastRival) {
    Field f({12, 20});
    f.race->session().showDistance = true;
    f.race->session().pursuitMode = 2;  // waypoint 12 + 1, 3 ahead: 9.75 m
    f.pass(10);
    EXPECT_EQ(f.race->hud.distanceText->text(), "5 M.");
    Field off({12, 20});
    off.race->session().pursuitMode = 2;  // without the read-out shown it is left alone
    off.pass(10);
    EXPECT_EQ(off.race->hud.distanceText->text(), "0 M.");
}

TEST(Standings, AReadOutThatDoesNotStartWithANumberCountsAsZero) {
    struct Case {
        const char* text;
        int value;
    };
    // The number must begin at the very first character: a leading space gives 0, a minus sign is
    // accepted, and digits beyond the int range give 0.
    const Case cases[] = {{"", 0},       {" 12 M.", 0}, {"M.", 0}, {"abc 5", 0},
                          {"12 M.", 12}, {"-4 M.", -4}, {"7", 7},  {"99999999999 M.", 0}};
    for (const Case& c : cases) EXPECT_EQ(Standings::leadingNumber(c.text), c.value) << c.text;
    Field f({20});
    f.race->session().showDistance = true;
    f.race->session().pursuitMode = 1;
    f.race->hud.distanceText->setText("far away");
    f.pass(10);
    EXPECT_EQ(f.race->hud.distanceText->text(), "18 M.");
}

}  // namespace
}  // namespace velorun
