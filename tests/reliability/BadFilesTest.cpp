/*
 * Runs the real executable against damaged, missing or locked files and checks its exit status,
 * its error lines and what is left of the profile. Each entry of kCases spoils a fresh copy of the
 * assets or the data folder through `prepare`, then the one parameterised test starts the game on
 * those places and compares the outcome with the entry. The damage has to be done before the
 * profile's bytes are noted and the game starts, because `prepare` may create the profile or even
 * move the data folder. File-size limits and the change of user apply to the started game, not to
 * the test process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "reliability/GameRun.h"
#include "reliability/ProfileChecks.h"
#include "reliability/TempFolder.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

namespace fs = std::filesystem;

// Exit statuses expected of the game: 0 when it ran to its end despite the fault, 1 when it gave
// up.
constexpr int kGoesOn = 0;
constexpr int kStops = 1;
// Enough for the first frames and the health notice; a menu run reaches the menu.
constexpr const char* kRaceSeconds = "2";
constexpr const char* kMenuSeconds = "6";
// Under the size of the WAL index (32 KiB): not even the store's open can write.
constexpr rlim_t kNoRoomAtAll = 1024;
// Room for the WAL index and a few commits, not for a whole first run.
constexpr rlim_t kRoomForAFewWrites = 33000;

// The places of one case: a copy of the assets, a data folder and what the case did to them.
struct Places {
    fs::path assets;
    fs::path data;
    fs::path profile() const { return data / Prefs::profileFileName; }
};

// The entries of kCases fill these fields by position, so a new field belongs at the end with a
// default; one put in the middle would shift the values of the existing entries.
struct Case {
    const char* name;
    std::function<void(Places&)> prepare;
    bool menu = false;          // a run through the notice into the menu, else a race
    bool unprivileged = false;  // permissions only hold for a user that is not root
    // Empty means no limit. A limit makes writes past that file size fail in the game, which
    // stands for a full disk.
    std::optional<rlim_t> fileSizeLimit;
    int status = kGoesOn;
    const char* message = "";           // what the one error line about the fault says
    bool once = true;                   // a fault that repeats on every write may say it again
    // Only for cases whose `prepare` leaves a profile behind: the test fails if there was none to
    // compare with.
    bool profileKept = false;           // the bytes of the profile stay as they were
    const char* notRepeated = nullptr;  // a consequence said at most once
};

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next step already finds the bytes on disk.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Root reads a file whatever its mode, so a case that relies on this needs `unprivileged`.
void denyAll(const fs::path& path) {
    fs::permissions(path, fs::perms::none);
}

// Without the write bit no file can be created or removed in the folder; the execute bit stays so
// that files already inside can still be reached.
void readOnlyFolder(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
}

// A profile after a first run, as a player would have it.
void makeProfile(const Places& p) {
    std::string error;
    auto prefs = Prefs::open(p.profile(), error);
    // A failed ASSERT returns from this helper only, not from the test that called it, which is
    // also why the helper has to return void.
    ASSERT_TRUE(prefs) << error;
    PlayerProfile(*prefs).initialiseFirstRun();
    prefs->setInt(std::string(ProfileKeys::Gold), 1234);
}

std::string cutInHalf(const fs::path& file) {
    const std::string text = test::readFile(file);
    return text.substr(0, text.size() / 2);
}

const Case kCases[] = {
    {"the assets folder is missing",
     [](Places& p) { fs::remove_all(p.assets); },
     true,
     false,
     {},
     kGoesOn,
     "Resource 'My/lang' not found"},
    {"the level file is missing",
     [](Places& p) { fs::remove(p.assets / "Levels.xml"); },
     false,
     false,
     {},
     kGoesOn,
     "Resource 'Levels' not found"},
    {"the route data of a race scene is missing",
     [](Places& p) { fs::remove(p.assets / "Routes/Scene1.xml"); },
     false,
     false,
     {},
     kGoesOn,
     "Resource 'Routes/Scene1' not found"},
    {"the route data of a race scene is not XML",
     [](Places& p) { writeBytes(p.assets / "Routes/Scene1.xml", "<Scene><Route"); },
     false,
     false,
     {},
     kGoesOn,
     "Routes/Scene1.xml is not an XML document"},
    {"a zone of the route data has number 0",
     [](Places& p) {
         const fs::path file = p.assets / "Routes/Scene1.xml";
         std::string text = test::readFile(file);
         const std::string zone = "<Zone number=\"1\"";
         // If the zone text were not in the file, find would give npos and replace would throw
         // std::out_of_range, so the case cannot go on with an unchanged file.
         text.replace(text.find(zone), zone.size(), "<Zone number=\"0\"");
         writeBytes(file, text);
     },
     false,
     false,
     {},
     kGoesOn,
     "Routes/Scene1.xml: Zone number '0'"},
    {"the level file cannot be read",
     [](Places& p) { denyAll(p.assets / "Levels.xml"); },
     false,
     true,
     {},
     kGoesOn,
     "Levels.xml"},
    {"the level file is cut in half",
     [](Places& p) { writeBytes(p.assets / "Levels.xml", cutInHalf(p.assets / "Levels.xml")); },
     false,
     false,
     {},
     kGoesOn,
     "Levels.xml is not an XML document"},
    {"the level file is not XML",
     [](Places& p) {
         // The length is given because the text holds NUL bytes; built from the pointer alone, the
         // string would end before the first of them.
         writeBytes(p.assets / "Levels.xml", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
     },
     false,
     false,
     {},
     kGoesOn,
     "Levels.xml is not an XML document"},
    {"the language file has broken lines",
     [](Places& p) {
         writeBytes(p.assets / "My/lang", "broken line\nreward=奖励=Reward\n=\nhalf=半\n");
     },
     true,
     false,
     {},
     kGoesOn,
     "My/lang line 1: fewer than three fields"},
    {"the language file is missing",
     [](Places& p) { fs::remove(p.assets / "My/lang"); },
     true,
     false,
     {},
     kGoesOn,
     "Resource 'My/lang' not found"},
    {"the data folder cannot be created",
     [](Places& p) {
         // A regular file stands where a parent folder is needed, so creating the folder fails for
         // root too and the case needs no change of user. The new p.data is what the game gets as
         // --data-dir.
         writeBytes(p.data / "file", "");
         p.data = p.data / "file" / "velorun";
     },
     true,
     false,
     {},
     kStops,
     "cannot create folder"},
    {"the data folder is read-only and holds a profile",
     [](Places& p) {
         // The profile has to be made while the folder still takes writes; the permissions are
         // closed only afterwards.
         makeProfile(p);
         fs::permissions(p.profile(), fs::perms::owner_read | fs::perms::others_read);
         readOnlyFolder(p.data);
     },
     true,
     true,
     {},
     kGoesOn,
     "is read-only; changes will not be kept",
     true,
     true,
     "attempt to write a readonly database"},
    {"the data folder is read-only and empty",
     [](Places& p) { readOnlyFolder(p.data); },
     true,
     true,
     {},
     kStops,
     "cannot be written"},
    {"the profile is not a database",
     [](Places& p) { writeBytes(p.profile(), "SQLite format 3" + std::string(300, '\x07')); },
     true,
     false,
     {},
     kStops,
     "file is not a database (the file was left as it is)",
     true,
     true},
    {"the profile cannot be read",
     [](Places& p) {
         makeProfile(p);
         denyAll(p.profile());
     },
     true,
     true,
     {},
     kStops,
     "Permission denied",
     true,
     true},
    {"the disk is full before the profile opens", makeProfile, true, false, kNoRoomAtAll, kGoesOn,
     "can only be read (disk I/O error (File too large))", true, true},
    // A store that should take writes but refuses one: said once, and the run fails.
    {"the disk fills up during the first run", [](Places&) {}, true, false, kRoomForAFewWrites,
     kStops, "changes from now on may not be kept"},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BadFilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(BadFilesTest, GivesOneClearMessageGoesOnWhereItCanAndKeepsTheProfile) {
    const Case& c = GetParam();
    test::TempFolder root;
    // The unprivileged user must reach the copies.
    fs::permissions(root.path(), fs::perms::all);
    Places places{root.path() / "assets", root.path() / "data"};
    fs::copy(VELORUN_SOURCE_DIR "/assets", places.assets, fs::copy_options::recursive);
    fs::create_directories(places.data);
    fs::permissions(places.data, fs::perms::all);
    c.prepare(places);
    // Looked at after `prepare`, which may have made the profile or pointed the data folder
    // elsewhere.
    const bool hadProfile = fs::exists(places.profile());
    const std::string before = hadProfile ? test::readFile(places.profile()) : "";

    test::GameRun run;
    run.args = {"--headless",         "--report",  "--data-dir",
                places.data.string(), "--seconds", c.menu ? kMenuSeconds : kRaceSeconds};
    if (!c.menu) run.args.insert(run.args.end(), {"--level", "2", "--autopilot"});
    run.env = {{"VELORUN_ASSETS", places.assets.string()}};
    run.fileSizeLimit = c.fileSizeLimit;
    run.unprivileged = c.unprivileged;
    const test::GameResult result = test::runGame(run, root.path());
    // A skip and not a failure: this status says the executable was out of reach for that user, so
    // nothing about the case itself was tried.
    if (c.unprivileged && result.status == test::GameResult::kCannotRunUnprivileged) {
        GTEST_SKIP() << c.name << ": the user nobody cannot reach " << VELORUN_BINARY
                     << " (a parent folder is closed to others), so permissions cannot be tried";
    }

    // A game ended by a signal has a negative status, so a crash matches neither kGoesOn nor
    // kStops. The captured stderr goes into the failure text.
    ASSERT_EQ(result.status, c.status) << c.name << "\n" << result.err;
    const auto errors = result.errorLines();
    // Counts lines, not occurrences: a line that holds the message twice counts once.
    const auto mentions = std::count_if(errors.begin(), errors.end(), [&](const std::string& l) {
        return l.find(c.message) != std::string::npos;
    });
    if (c.once) {
        EXPECT_EQ(mentions, 1) << c.name << ": no single line says '" << c.message << "'\n"
                               << result.err;
    } else {
        EXPECT_GE(mentions, 1) << c.name << ": nothing says '" << c.message << "'\n" << result.err;
    }
    if (c.notRepeated) {
        EXPECT_LE(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& l) {
                                    return l.find(c.notRepeated) != std::string::npos;
                                }),
                  1)
            << c.name << ": '" << c.notRepeated << "' repeats\n"
            << result.err;
    }
    // errorLines() also returns sanitizer lines that lack the "[error]" mark, so a memory or
    // overflow report fails the case even when the exit status is the expected one.
    for (const std::string& line : errors) {
        EXPECT_EQ(line.find("Sanitizer"), std::string::npos) << c.name << ": " << line;
        EXPECT_EQ(line.find("runtime error"), std::string::npos) << c.name << ": " << line;
    }
    // Going on means the run ended normally and reported.
    if (c.status == kGoesOn) {
        EXPECT_NE(result.out.find("\"scene\""), std::string::npos) << c.name;
    }
    if (c.profileKept) {
        ASSERT_TRUE(hadProfile);
        EXPECT_EQ(test::readFile(places.profile()), before) << c.name << ": the profile changed";
    }
    // Whatever was written is whole: the first run all there or not at all.
    if (fs::exists(places.profile()) && c.status == kGoesOn && !c.unprivileged) {
        std::vector<std::string> problems;
        const auto rows = test::ProfileChecks::read(places.profile(), problems);
        ASSERT_TRUE(rows) << c.name << ": " << problems.front();
        problems = test::ProfileChecks::problemsOf(*rows);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list here.
        EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front();
    }
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique.
// Blanks and hyphens are dropped and the next letter is raised: "the data folder is read-only and
// empty" becomes TheDataFolderIsReadOnlyAndEmpty. Other punctuation in a case name would pass
// through and be refused.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.name; *p; ++p) {
        if (*p == ' ' || *p == '-') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Reliability, BadFilesTest, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace velorun
