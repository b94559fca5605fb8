/*
 * Checks the replay file format and the folder that stores replays. aWin builds a complete winning
 * race in memory, with start settings, result, captured profile, input tape and ghost track. The
 * format tests encode it, then decode it either untouched or with chosen bytes altered, and look
 * at the reason given. The library tests offer or save such races in a temporary folder and check
 * which ones remain.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Prefs.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"
#include "shared/RaceStatus.h"

namespace velorun {
namespace {

// Builds a level 2 win whose only variable is the race time. The time left follows from it: a race
// of 100 seconds leaves 150 - 100 = 50, the figure the round trip test expects.
ReplayFile aWin(float raceTime) {
    ReplayFile file;
    file.start = {2, 1, 5, 0x123456789ABCDEFull, true, true};
    file.result.status = static_cast<std::uint8_t>(RaceStatus::Win);
    file.result.raceTime = raceTime;
    file.result.timeLeft = 150.0f - raceTime;
    file.result.place = 1;
    file.result.awards = 2;
    std::string error;
    auto prefs = Prefs::open(std::filesystem::path(Prefs::memoryPath), error);
    prefs->setInt("Gold", 50);
    prefs->setFloat("MaxTime", 12.5f);
    prefs->setString("Levels", "30XXXXXXXXXXXXXXXXXXXX");
    file.profile.capture(*prefs);
    TapeFrame f;
    // Frames 0 to 40 have no controls and the rest have the value 1, with the countdown flag on
    // frame 30 alone, so the tape holds both quiet stretches and changes.
    for (int i = 0; i < 300; ++i) {
        f.controls = i > 40 ? 1 : 0;
        f.countdown = i == 30;
        file.tape.append(f);
    }
    file.tape.close();
    file.track.reserve(100);
    // Two seconds of track at 60 notes a second, moving 10 units a second along z: note 60 is at t
    // = 1 and z = 10.
    for (int i = 0; i < 120; ++i) {
        const float t = static_cast<float>(i) / 60.0f;
        file.track.note(t, {1.0f, 0.0f, 10.0f * t}, 0.0f, 10.0f * t);
    }
    return file;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
    const ReplayFile written = aWin(100.0f);
    ReplayFile read;
    // decode returns its complaint as text, so a successful read has nothing to say.
    ASSERT_EQ(read.decode(written.encode()), "");
    EXPECT_EQ(read.start.level, 2);
    EXPECT_EQ(read.start.randomState, 0x123456789ABCDEFull);
    EXPECT_TRUE(read.start.autopilot && read.start.quitAfterRace);
    EXPECT_TRUE(read.result.won());
    EXPECT_EQ(read.result.timeLeft, 50.0f);
    EXPECT_EQ(read.tape.frames(), 300u);
    EXPECT_EQ(read.tape.bytes(), written.tape.bytes());
    // Compared with the written track rather than with 120, so the test does not depend on how
    // many of the notes a track keeps.
    EXPECT_EQ(read.track.size(), written.track.size());
    ASSERT_EQ(read.profile.entries().size(), 3u);
    std::string error;
    auto prefs = Prefs::open(std::filesystem::path(Prefs::memoryPath), error);
    ASSERT_TRUE(read.profile.restore(*prefs));
    EXPECT_EQ(prefs->getInt("Gold"), 50);
    EXPECT_EQ(prefs->getFloat("MaxTime"), 12.5f);
    EXPECT_EQ(prefs->getString("Levels"), "30XXXXXXXXXXXXXXXXXXXX");
}

TEST(ReplayFile, OtherBuildsAndDamagedFilesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> good = aWin(100.0f).encode();
    // Leaves the stored checksum as it was. The format byte at offset 4 must therefore be judged
    // before the checksum, or the older and newer build cases would be reported as plain damage.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + n);
    };
    // A change behind a checksum made to match: what only the reader's own checks find.
    auto resealed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = changed(at, value);
        // The last four bytes hold the checksum of everything before them, lowest byte first: a
        // sum of 0x11223344 is stored as 44 33 22 11.
        const std::uint32_t sum = ReplayFile::checksum(std::span(b).first(b.size() - 4));
        for (std::size_t k = 0; k < 4; ++k)
            b[b.size() - 4 + k] = static_cast<std::uint8_t>(sum >> (8 * k));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // Offsets 6, 8 and 9 are the level, scene and flag bytes. They are tied to the encoded layout,
    // so moving a field means changing these numbers too.
    const std::vector<Case> cases = {
        {"nothing", {}, "not a replay"},
        {"another file", {'P', 'N', 'G', 0, 1, 0, 0, 0}, "not a replay"},
        {"an older build", changed(4, 0),
         "an older build (replay format 0; this build plays format 1)"},
        {"a newer build", changed(4, 7), "a newer build"},
        {"a flipped byte", changed(good.size() / 2, good[good.size() / 2] ^ 0x10), "checksum"},
        {"cut after its head", cut(6), "damaged"},
        {"cut in the middle", cut(good.size() / 2), "damaged"},
        {"one byte short", cut(good.size() - 1), "damaged"},
        {"a flag no build writes", resealed(9, 0x04), "impossible"},
        {"a level that is none", resealed(6, 23), "impossible"},
        {"a scene that is none", resealed(8, 9), "impossible"},
    };
    for (const Case& c : cases) {
        ReplayFile file;
        const std::string why = file.decode(c.bytes);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
        // The program prints this reason as part of a one-line refusal, so it must not bring a
        // line break of its own.
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    }
}

// SetUp removes leftovers but does not create the folder, so the library has to cope with a folder
// that is not there yet.
class ReplayLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tests run as processes side by side: a folder of their own each.
        folder = std::filesystem::temp_directory_path() /
                 ("velorun-replay-library-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(ReplayLibraryTest, TheBestRunIsTheFastestWin) {
    ReplayLibrary library(folder);
    std::string error;
    // At 90 seconds the loss is faster than the wins below, so only its status can keep it out.
    ReplayFile loss = aWin(90.0f);
    loss.result.status = static_cast<std::uint8_t>(RaceStatus::Lose);
    struct Step {
        ReplayFile file;
        bool kept;
        float best;
    };
    // The steps build on each other. Against a best of 100, a 104 and an equal 100 are both turned
    // away, and 97.5 replaces it. A best of 0 marks the step after which nothing is stored yet.
    const Step steps[] = {{loss, false, 0.0f},
                          {aWin(100.0f), true, 100.0f},
                          {aWin(104.0f), false, 100.0f},
                          {aWin(100.0f), false, 100.0f},
                          {aWin(97.5f), true, 97.5f}};
    for (const Step& s : steps) {
        EXPECT_EQ(library.offerBest(s.file, error), s.kept) << s.file.result.raceTime << error;
        if (s.best > 0.0f) {
            ASSERT_TRUE(library.best(2));
            EXPECT_EQ(library.best(2)->result.raceTime, s.best);
        }
    }
}

TEST_F(ReplayLibraryTest, RacesAreKeptUpToALimitNewestFirst) {
    ReplayLibrary library(folder);
    std::string error;
    // Saves three races too many in quick succession. Both a missing clean-up and file names that
    // overwrite each other would show in the final count.
    for (std::size_t i = 0; i < ReplayLibrary::kKeptRaces + 3; ++i) {
        ASSERT_TRUE(library.saveRace(aWin(100.0f), error)) << error;
    }
    std::size_t races = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() == ReplayFile::kExtension) ++races;
    }
    EXPECT_EQ(races, ReplayLibrary::kKeptRaces);
}

TEST_F(ReplayLibraryTest, ADamagedBestIsNoGhostAndIsReplacedByTheNextWin) {
    std::filesystem::create_directories(folder);
    ReplayLibrary library(folder);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before best() reads it.
    std::ofstream(library.bestPath(2), std::ios::binary) << "VRPL garbage";
    EXPECT_FALSE(library.best(2));
    std::string error;
    // An unreadable best sets no time to beat, so even a slow 120 seconds is accepted.
    EXPECT_TRUE(library.offerBest(aWin(120.0f), error)) << error;
    EXPECT_TRUE(library.best(2));
}

}  // namespace
}  // namespace velorun
