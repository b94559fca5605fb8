/*
 * Exercises a key-value store kept in an SQLite file: first its three kinds of value with their
 * conversions and defaults, then what becomes of the file when a process is killed, the disk is
 * full, permissions are missing or the file is no store at all. PrefsTest cases work mostly in
 * memory, while PrefsFileTest gives each test a folder of its own. Steps that change process
 * limits, drop privileges or end in a signal run in a child process, whose exit code tells the
 * parent which check failed.
 */
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/ChildProcess.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace velorun {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, zeros included. A file that cannot be opened gives an
// empty string, not an error.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the file or cuts it to the new content; an empty string still leaves an empty file. The
// temporary stream closes at the end of the statement, so the bytes can be read back straight
// away.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PrefsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs apart. The folder is cleared before
        // use in case an aborted run left one of the same name.
        dir = fs::temp_directory_path() /
              ("velorun-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / std::string(Prefs::profileFileName);
    }
    void TearDown() override { fs::remove_all(dir); }

    // EXPECT records a failure but does not stop the test, so null can come back. Callers need an
    // ASSERT_TRUE before they use the result.
    std::unique_ptr<Prefs> openOrFail(const fs::path& path) {
        std::string error;
        auto prefs = Prefs::open(path, error);
        EXPECT_TRUE(prefs) << error;
        return prefs;
    }

    fs::path dir;
    fs::path file;
};

// May return null just like openOrFail, so the same check is needed; there is no file to clean up.
std::unique_ptr<Prefs> openMemory() {
    std::string error;
    auto prefs = Prefs::open(std::string(Prefs::memoryPath), error);
    EXPECT_TRUE(prefs) << error;
    return prefs;
}

TEST(PrefsTest, EachKindRoundTrips) {
    auto prefs = openMemory();
    ASSERT_TRUE(prefs);
    // The rounds overwrite one key, and the last value, INT_MAX, is looked up again at the end,
    // after other keys have been written.
    const int ints[] = {0, 50, -7, INT_MIN, INT_MAX};
    for (int v : ints) {
        ASSERT_TRUE(prefs->setInt("Gold", v));
        EXPECT_EQ(prefs->getInt("Gold"), v);
    }
    // The comparison is exact on purpose: a double holds any float without loss, so even 0.1f must
    // come back the same.
    const float floats[] = {0.0f, 60.5f, -3.25f, 1e-30f, FLT_MAX, 0.1f};
    for (float v : floats) {
        ASSERT_TRUE(prefs->setFloat("MaxTime", v));
        EXPECT_EQ(prefs->getFloat("MaxTime"), v);
    }
    // The quote would end an SQL string built by joining text. The length 10 keeps the zero byte
    // inside the last value; without it the string would stop after "nul".
    const std::string texts[] = {"", "0XXXXXXXXXXXXXXXXXXXXX", "中文 zh",
                                 "it's'); DROP TABLE prefs;--", std::string("nul\0inside", 10)};
    for (const std::string& v : texts) {
        ASSERT_TRUE(prefs->setString("Levels", v));
        EXPECT_EQ(prefs->getString("Levels"), v);
    }
    EXPECT_EQ(prefs->getInt("Gold"), INT_MAX);
}

TEST(PrefsTest, MissingKeysGiveTheDefaults) {
    auto prefs = openMemory();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt("UnlockLevel"), 0);
    EXPECT_EQ(prefs->getInt("UnlockLevel", 1), 1);
    EXPECT_EQ(prefs->getFloat("TotalTime"), 0.0f);
    EXPECT_EQ(prefs->getFloat("TotalTime", 2.5f), 2.5f);
    EXPECT_EQ(prefs->getString("lang"), "");
    EXPECT_EQ(prefs->getString("lang", "zh"), "zh");
    // Reading with a default must not store that default.
    EXPECT_FALSE(prefs->hasKey("lang"));
}

TEST(PrefsTest, ReadingAnotherKindConvertsNumbersAndRefusesText) {
    auto prefs = openMemory();
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setInt("i", 7));
    ASSERT_TRUE(prefs->setFloat("f", 2.75f));
    ASSERT_TRUE(prefs->setFloat("neg", -2.75f));
    ASSERT_TRUE(prefs->setFloat("huge", 1e20f));
    ASSERT_TRUE(prefs->setFloat("nan", NAN));
    ASSERT_TRUE(prefs->setString("t", "12"));

    EXPECT_EQ(prefs->getFloat("i"), 7.0f);
    // Fractions are cut towards zero: 2.75 gives 2 and -2.75 gives -2, where rounding down would
    // give -3.
    EXPECT_EQ(prefs->getInt("f"), 2);
    EXPECT_EQ(prefs->getInt("neg"), -2);
    // 1e20 does not fit an int, and a plain cast would be undefined behaviour, so it is clamped to
    // INT_MAX. NaN has no nearest int and gives the default.
    EXPECT_EQ(prefs->getInt("huge"), INT_MAX);
    EXPECT_EQ(prefs->getInt("nan", 9), 9);
    // Text is not parsed even when it looks like a number: "12" read as an int gives the default
    // 5. Nor are numbers turned into text, as the last two checks show.
    EXPECT_EQ(prefs->getInt("t", 5), 5);
    EXPECT_EQ(prefs->getFloat("t", 1.5f), 1.5f);
    EXPECT_EQ(prefs->getString("i", "d"), "d");
    EXPECT_EQ(prefs->getString("f", "d"), "d");
}

TEST(PrefsTest, AWriteOfAnotherKindReplacesTheValue) {
    auto prefs = openMemory();
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setInt("k", 3));
    ASSERT_TRUE(prefs->setString("k", "three"));
    EXPECT_EQ(prefs->getString("k"), "three");
    // The default of -1 shows that the old 3 is gone and not kept under its own kind beside the
    // text.
    EXPECT_EQ(prefs->getInt("k", -1), -1);
}

TEST(PrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    auto prefs = openMemory();
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setString("M1", "000000"));
    ASSERT_TRUE(prefs->setInt("levels0", 1));
    ASSERT_TRUE(prefs->setFloat("TotalTime", 1.0f));
    EXPECT_TRUE(prefs->hasKey("M1"));
    EXPECT_FALSE(prefs->hasKey("m1"));  // keys are case-sensitive

    EXPECT_TRUE(prefs->deleteKey("M1"));
    EXPECT_FALSE(prefs->hasKey("M1"));
    // Deleting a key that was not there succeeds, since the wanted state already holds.
    EXPECT_TRUE(prefs->deleteKey("never-written"));
    EXPECT_TRUE(prefs->hasKey("levels0"));

    EXPECT_TRUE(prefs->deleteAll());
    EXPECT_FALSE(prefs->hasKey("levels0"));
    EXPECT_FALSE(prefs->hasKey("TotalTime"));
    EXPECT_EQ(prefs->getInt("levels0"), 0);
    ASSERT_TRUE(prefs->setInt("levels0", 1));  // the store stays usable after a reset
    EXPECT_EQ(prefs->getInt("levels0"), 1);
}

TEST(PrefsTest, InMemoryStoresAreIndependent) {
    // Both stores are opened with the same path constant, so a shared database would let Gold show
    // up in b.
    auto a = openMemory();
    auto b = openMemory();
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->setInt("Gold", 1));
    EXPECT_FALSE(b->hasKey("Gold"));
}

TEST(PrefsTest, DefaultDataDirFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv may invalidate the pointers from getenv. nullopt
    // records that a variable was not set, which is different from being empty.
    const std::optional<std::string> savedXdg =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> savedHome =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;

    setenv("HOME", "/home/rider", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Prefs::defaultDataDir(), fs::path("/data/xdg/velorun"));
    // A relative XDG_DATA_HOME counts as not set, so the folder under HOME is used, just as when
    // the variable is missing.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Prefs::defaultDataDir(), fs::path("/home/rider/.local/share/velorun"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::defaultDataDir(), fs::path("/home/rider/.local/share/velorun"));

    // XDG_DATA_HOME was unset just above, so it is written back only if it had a value. HOME still
    // holds the test's path and has to be removed if there was none before.
    if (savedXdg) setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    if (savedHome) {
        setenv("HOME", savedHome->c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

TEST_F(PrefsFileTest, CreatesMissingFoldersAndKeepsWritesAcrossReopen) {
    // Neither a nor b exists yet, so opening the store has to create both.
    const fs::path nested = dir / "a" / "b" / "profile.db";
    {
        auto prefs = openOrFail(nested);
        ASSERT_TRUE(prefs);
        ASSERT_TRUE(prefs->setInt("Gold", 50));
        ASSERT_TRUE(prefs->setFloat("MaxTime", 61.5f));
        ASSERT_TRUE(prefs->setString("Bikes", "20000"));
        ASSERT_TRUE(prefs->setInt("Gold", 65));
        ASSERT_TRUE(prefs->setString("Temp", "x"));
        ASSERT_TRUE(prefs->deleteKey("Temp"));
    }
    // The first store closed at the end of its scope, so these values come from the file: the
    // second write of Gold wins with 65, and the deleted key stays away.
    auto reopened = openOrFail(nested);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getInt("Gold"), 65);
    EXPECT_EQ(reopened->getFloat("MaxTime"), 61.5f);
    EXPECT_EQ(reopened->getString("Bikes"), "20000");
    EXPECT_FALSE(reopened->hasKey("Temp"));
}

TEST_F(PrefsFileTest, WritesOfAKilledProcessSurvive) {
    const int result = test::runInChild([&] {
        std::string error;
        auto prefs = Prefs::open(file, error);
        // The child leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the test process.
        if (!prefs) _exit(1);
        const bool ok = prefs->setInt("Gold", 120) && prefs->setFloat("TotalTime", 33.25f) &&
                        prefs->setString("Levels", "20XXXXXXXXXXXXXXXXXXXX") &&
                        prefs->setString("Levels", "2LXXXXXXXXXXXXXXXXXXXX");
        if (!ok) _exit(2);
        kill(getpid(), SIGKILL);  // no close, no checkpoint
        _exit(3);
    });
    // A child ended by a signal is reported as the negative signal number. This result therefore
    // also proves that the store opened and the writes succeeded, since codes 1 and 2 would have
    // come first.
    ASSERT_EQ(result, -SIGKILL);

    auto prefs = openOrFail(file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt("Gold"), 120);
    EXPECT_EQ(prefs->getFloat("TotalTime"), 33.25f);
    EXPECT_EQ(prefs->getString("Levels"), "2LXXXXXXXXXXXXXXXXXXXX");
}

TEST_F(PrefsFileTest, AFailedWriteReportsOnceAndKeepsTheOldValue) {
    constexpr rlim_t kFileLimit = 256 * 1024;
    // 2 MiB is eight times the limit of 256 KiB, so this value cannot fit, while a small write
    // still can.
    constexpr std::size_t kTooBig = 2 * 1024 * 1024;
    // Counting starts at 10, so a failed result names its step: 13, for example, is kNotOneError.
    enum Failure { kOpen = 10, kSetup, kWriteSucceeded, kNotOneError, kOldValueLost };
    const int result = test::runInChild([&] {
        std::string error;
        auto prefs = Prefs::open(file, error);
        if (!prefs) _exit(kOpen);
        if (!prefs->setString("Levels", "0XXXXXXXXXXXXXXXXXXXXX") || !prefs->setInt("Gold", 50)) {
            _exit(kSetup);
        }
        // A full disk: the kernel refuses to grow any file past the limit.
        signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ is ignored because its default action would end the child; the oversized write
        // then fails with an error that can be reported. The limit holds for the whole process,
        // which is why this runs in a child.
        const rlimit limit{kFileLimit, kFileLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kSetup);

        // The capture starts after the setup, so the count covers the failed write alone: one
        // error, and it must name the key.
        Log::Capture capture;
        if (prefs->setString("Levels", std::string(kTooBig, 'L'))) _exit(kWriteSucceeded);
        if (capture.errorCount() != 1 || !capture.contains(Log::Level::Error, "Levels")) {
            _exit(kNotOneError);
        }
        // The old value is checked in this session and again by the parent after reopening, so the
        // failed write may show neither here nor in the file.
        if (prefs->getString("Levels") != "0XXXXXXXXXXXXXXXXXXXXX") _exit(kOldValueLost);
        if (!prefs->setInt("Gold", 51)) _exit(kSetup);  // small writes still fit
        _exit(0);
    });
    ASSERT_EQ(result, 0);

    auto prefs = openOrFail(file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getString("Levels"), "0XXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(prefs->getInt("Gold"), 51);
}

TEST_F(PrefsFileTest, AReadOnlyStoreReadsAndRefusesWrites) {
    enum Failure { kOpen = 10, kNoNotice, kRead, kWriteSucceeded, kNotOneError, kValueChanged };
    {
        auto prefs = openOrFail(file);
        ASSERT_TRUE(prefs);
        ASSERT_TRUE(prefs->setInt("Gold", 50));
    }
    // Neither the folder (no WAL index can be made) nor the file may be written.
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // A folder needs its execute bit to be entered; without it the child could not open the file
    // even for reading.
    const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(file, readable);
    fs::permissions(dir, readable | enterable);
    const int result = test::runInChild([&] {
        // Permission bits do not hold root back, so a run as root has to give up its privileges
        // first. The child may then be another user, which is why group and others can read as
        // well.
        if (!test::dropRootPrivileges()) _exit(kOpen);
        Log::Capture capture;
        std::string error;
        auto prefs = Prefs::open(file, error);
        if (!prefs || !prefs->readOnly()) _exit(kOpen);
        if (!capture.contains(Log::Level::Error, "read-only")) _exit(kNoNotice);
        if (prefs->getInt("Gold") != 50 || !prefs->hasKey("Gold")) _exit(kRead);
        // Drops the read-only notice, so that the count below covers only the refused setInt.
        capture.clear();
        if (prefs->setInt("Gold", 99)) _exit(kWriteSucceeded);
        if (capture.errorCount() != 1 || !capture.contains(Log::Level::Error, "Gold")) {
            _exit(kNotOneError);
        }
        if (prefs->getInt("Gold") != 50) _exit(kValueChanged);
        _exit(0);
    });
    // Entries cannot be removed from a folder without write permission, so it is given back here
    // for TearDown, before the result is checked.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(result, 0);
}

TEST_F(PrefsFileTest, AFileThatIsNotAStoreIsRefusedAndLeftUntouched) {
    // A short text, a text longer than any header, and one with the first 15 characters of
    // SQLite's 16-byte header but \x01 where the closing zero belongs.
    const std::string contents[] = {
        "not a database",
        std::string(8192, 'z'),
        "SQLite format 3" + std::string(200, '\x01'),
    };
    for (const std::string& bytes : contents) {
        writeBytes(file, bytes);
        Log::Capture capture;
        std::string error;
        EXPECT_FALSE(Prefs::open(file, error));
        // The message has to name both the file and the reason.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a database"), std::string::npos) << error;
        EXPECT_EQ(readBytes(file), bytes);
        // Side files would show that SQLite had begun to work on the file.
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
        EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    }
}

// A database whose "prefs" is not ours is refused before anything could write to it: the
// journal mode would otherwise rewrite its header.
TEST_F(PrefsFileTest, ADatabaseOfAnotherShapeIsRefusedAndKeepsItsBytes) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // Each case is a valid SQLite database, so only the shape of prefs can cause the refusal. What
    // is wanted is a table of exactly key, kind and value with key as primary key; the view has
    // the right column names but is not a table.
    const Case cases[] = {
        {"other columns", "CREATE TABLE prefs(k TEXT PRIMARY KEY, v)"},
        {"no primary key", "CREATE TABLE prefs(key TEXT, kind TEXT, value)"},
        {"a view",
         "CREATE TABLE t(key TEXT PRIMARY KEY, kind, value);"
         "CREATE VIEW prefs AS SELECT * FROM t"},
        {"an extra column", "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, extra)"},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        // The database is closed before its bytes are read, so the copy in before is the finished
        // file.
        sqlite3_close(db);
        const std::string before = readBytes(file);
        std::string error;
        EXPECT_FALSE(Prefs::open(file, error)) << c.name;
        EXPECT_NE(error.find("(the file was left as it is)"), std::string::npos) << error;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
        EXPECT_TRUE(readBytes(file) == before) << c.name << ": the bytes changed";
        EXPECT_FALSE(fs::exists(file.string() + "-wal")) << c.name;
    }
}

// One session on a read-only profile (in a folder that can be written) must leave nothing
// that refuses the writes of a later session once the file is writable again; a side file
// left read-only by an older version is mended.
TEST_F(PrefsFileTest, AReadOnlySessionLeavesTheStoreWritableForTheNextOne) {
    enum Failure { kOpen = 10, kNotReadOnly, kSideFile, kRefused };
    {
        auto prefs = openOrFail(file);
        ASSERT_TRUE(prefs);
        ASSERT_TRUE(prefs->setInt("Gold", 50));
    }
    // The folder is open to everyone, so the child could create side files after dropping root;
    // the profile alone is read-only.
    fs::permissions(dir, fs::perms::all);
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto writable =
        readable | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(file, readable);
    const int readOnlySession = test::runInChild([&] {
        if (!test::dropRootPrivileges()) _exit(kOpen);
        std::string error;
        auto prefs = Prefs::open(file, error);
        if (!prefs || prefs->getInt("Gold") != 50) _exit(kOpen);
        if (!prefs->readOnly()) _exit(kNotReadOnly);
        // The question is what remains after the session, so the store is closed before the side
        // files are looked for.
        prefs.reset();
        if (fs::exists(file.string() + "-shm") || fs::exists(file.string() + "-wal")) {
            _exit(kSideFile);
        }
        _exit(0);
    });
    EXPECT_EQ(readOnlySession, 0);
    // The first round uses the folder as the read-only session left it. The second plants an
    // empty, read-only -shm file, which the store has to cope with before it can write.
    for (const bool staleSideFile : {false, true}) {
        fs::permissions(file, writable);
        if (staleSideFile) {
            writeBytes(file.string() + "-shm", "");
            fs::permissions(file.string() + "-shm", readable);
        }
        const int writableSession = test::runInChild([&] {
            if (!test::dropRootPrivileges()) _exit(kOpen);
            std::string error;
            auto prefs = Prefs::open(file, error);
            if (!prefs) _exit(kOpen);
            // Both signs have to agree: setInt reports success and lostWrites() reports nothing
            // lost.
            if (!prefs->setInt("Gold", 60) || prefs->lostWrites()) _exit(kRefused);
            _exit(0);
        });
        EXPECT_EQ(writableSession, 0) << (staleSideFile ? "with a stale side file" : "");
    }
}

TEST_F(PrefsFileTest, PathsThatCannotHoldAStoreGiveAClearError) {
    writeBytes(dir / "plainfile", "x");
    struct Case {
        fs::path path;
        const char* fragment;
    };
    // An existing folder, a path that leads through an ordinary file so that its parent cannot be
    // created, and an empty path. Each fragment is matched anywhere in the message, so the wording
    // around it may change.
    const Case cases[] = {
        {dir, "folder"},
        {dir / "plainfile" / "profile.db", "cannot create folder"},
        {fs::path(), "no file path"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Prefs::open(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    // The failed attempt to make a folder must not replace the file standing in its way.
    EXPECT_EQ(readBytes(dir / "plainfile"), "x");
}

}  // namespace
}  // namespace velorun
