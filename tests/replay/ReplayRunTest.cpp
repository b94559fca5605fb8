/*
 * Runs the built game as a child process and checks recording and playback from outside. ride
 * records a race into the test's own data folder, onlyRace finds the resulting file, and replay
 * plays a file back. The tests then compare exit status, report and messages: for an untouched
 * recording, one with its controls wiped, several unreadable files, and a later race that should
 * meet the ghost of an earlier win.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Prefs.h"
#include "replay/ReplayFile.h"

namespace velorun {
namespace {

namespace fs = std::filesystem;

// A status of -1 means that the process did not exit by itself, for instance because a signal
// ended it.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The game as a player starts it, with its stdout (the report) and stderr kept apart.
Outcome play(const std::string& args, const fs::path& errFile) {
    // popen hands back only stdout, so the shell sends stderr to a file that is read afterwards.
    const std::string cmd = std::string(VELORUN_BINARY) + " " + args + " 2>" + errFile.string();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    // release() gives up ownership first, so the pipe is closed once, here, where the exit status
    // is needed. pclose also waits for the child, so the error file is complete when it is read
    // below.
    const int raw = pclose(pipe.release());
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out, err.str()};
}

class ReplayRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("velorun-replay-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        // The folder must exist before the first run, because the shell opens err.txt in it before
        // the game starts.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Level 2 gives the prefix "level-02-", so this works for one-digit levels. best-level-02.vrp
    // does not start with it and is not counted. The path is empty when no race is found.
    fs::path onlyRace(int level) const {
        fs::path found;
        const std::string prefix = "level-0" + std::to_string(level) + "-";
        for (const auto& e : fs::directory_iterator(dir / "replays")) {
            if (e.path().filename().string().starts_with(prefix)) {
                EXPECT_TRUE(found.empty()) << "one race, one replay";
                found = e.path();
            }
        }
        return found;
    }
    Outcome ride(const std::string& args) {
        return play(args + " --data-dir " + dir.string(), dir / "err.txt");
    }
    // The extra arguments are joined directly to --report, so they must begin with a space.
    Outcome replay(const fs::path& file, const std::string& more = "") {
        return play("--headless --replay " + file.string() + " --report" + more, dir / "err.txt");
    }

    fs::path dir;
};

TEST_F(ReplayRun, AnAutopilotStageReplaysToTheSameReport) {
    const Outcome recorded = ride("--headless --level 2 --autopilot --seed 5 --report");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_NE(recorded.out.find("\"raceStatus\":\"Win\""), std::string::npos) << recorded.out;
    const fs::path file = onlyRace(2);
    ASSERT_FALSE(file.empty());
    // A stage's frames in kilobytes.
    EXPECT_LT(fs::file_size(file), 32u * 1024u);

    const Outcome replayed = replay(file);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    // The whole report is compared as text, so anything in it that differs from run to run, such
    // as a clock time, would break this test.
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_NE(replayed.err.find("reached its recorded end"), std::string::npos) << replayed.err;
    // Played on a copy of the recorded profile: nothing new in the player's folder.
    EXPECT_EQ(onlyRace(2), file);
    // Won as practice on a locked stage: the profile holds no win, so no best run is kept.
    EXPECT_FALSE(fs::exists(dir / "replays" / "best-level-02.vrp"));
}

TEST_F(ReplayRun, TheRaceComesFromTheFileNotFromTheBot) {
    ASSERT_EQ(ride("--headless --level 2 --autopilot --seed 5 --report").status, 0);
    std::string error;
    std::optional<ReplayFile> file = ReplayFile::load(onlyRace(2), error);
    ASSERT_TRUE(file) << error;
    // The same frames with nobody pedalling or steering.
    InputTape still;
    InputTape::Reader reader(file->tape.bytes());
    TapeFrame f;
    while (reader.next(f)) {
        // Only the controls are cleared. Frame times, countdown and the other fields stay as
        // recorded, so a different ending can come only from the missing input.
        f.controls = 0;
        still.append(f);
    }
    still.close();
    // The start settings still name the autopilot and the result still says it won. If the bot
    // rode during playback the race would be won again; as it must not, the end differs from the
    // recorded one.
    file->tape = still;
    const fs::path idle = dir / "idle.vrp";
    ASSERT_TRUE(file->save(idle, error)) << error;
    const Outcome replayed = replay(idle);
    EXPECT_EQ(replayed.out.find("\"raceStatus\":\"Win\""), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.err.find("ended elsewhere than its recording"), std::string::npos)
        << replayed.err;
}

TEST_F(ReplayRun, OlderBuildsDamagedAndForeignFilesAreRefusedInOneLine) {
    // Three seconds without a rider are enough, as this test needs a valid file and not a finished
    // race.
    ASSERT_EQ(ride("--headless --level 1 --seconds 3").status, 0);
    const fs::path good = onlyRace(1);
    ASSERT_FALSE(good.empty());
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto withByte = [&](std::size_t at, char value) {
        std::string b = bytes;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // Offset 4 is the format byte. The flipped byte is XORed with a nonzero value, so it differs
    // from the original whatever the recording holds.
    const Case cases[] = {
        {"older.vrp", withByte(4, 0), "recorded by an older build"},
        {"flipped.vrp",
         withByte(bytes.size() / 2, static_cast<char>(bytes[bytes.size() / 2] ^ 0x21)), "damaged"},
        {"cut.vrp", bytes.substr(0, bytes.size() / 3), "damaged"},
        {"picture.png", "\x89PNG\r\n\x1a\n not a race", "not a replay file"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        const Outcome r = replay(path);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_TRUE(r.out.empty()) << c.name;
        // Position 0 means that stderr starts with this text. Together with the single line break
        // counted below, it leaves no room for other messages.
        EXPECT_EQ(r.err.find("velorun: cannot play the replay "), 0u) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    }
}

TEST_F(ReplayRun, AWonStageBringsItsGhostUnlessGhostsAreOff) {
    const std::string race = "--headless --level 1 --autopilot --seed 3";
    ASSERT_EQ(ride(race).status, 0);
    ASSERT_TRUE(fs::exists(dir / "replays" / "best-level-01.vrp"));
    const Outcome again = ride("--headless --level 1 --autopilot --seed 4");
    EXPECT_NE(again.err.find("rides along as a ghost"), std::string::npos) << again.err;
    {
        // The block destroys the Prefs object before the next ride starts. Nothing here saves
        // explicitly, so the setting has to be in the profile file by then.
        std::string error;
        auto prefs = Prefs::open(dir / Prefs::profileFileName, error);
        ASSERT_TRUE(prefs) << error;
        prefs->setInt("Ghosts", 0);
    }
    // Same level and seed as the ride that had a ghost, with only the setting changed in between.
    const Outcome off = ride("--headless --level 1 --autopilot --seed 4");
    EXPECT_EQ(off.err.find("rides along as a ghost"), std::string::npos) << off.err;
}

}  // namespace
}  // namespace velorun
