/*
 * Checks that a change to the profile is kept whole or not at all, both when a transaction is
 * dropped and when the disk refuses the write. The first test nests two transactions and reopens
 * the store to see what lasted. The full-disk tests work in a child process: it prepares a
 * profile, caps the file size at the current length of the journal, tries the change and reports
 * through its exit status. The parent then opens the same file without the cap and checks what is
 * stored.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "menu/BikeCatalogue.h"
#include "menu/BikeShop.h"
#include "menu/LevelMap.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "reliability/TempFolder.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "support/ChildProcess.h"

namespace velorun {
namespace {

namespace fs = std::filesystem;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; on failure the
// pointer returned is null.
std::unique_ptr<Prefs> openStore(const fs::path& file) {
    std::string error;
    auto prefs = Prefs::open(file, error);
    EXPECT_TRUE(prefs) << error;
    return prefs;
}

TEST(ProfileChange, KeepsEveryWriteOfTheScopeOrNone) {
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
        int gold;  // after the scopes
        const char* bikes;
    };
    // The outer scope writes "Gold", the inner one "Bikes".
    const Case cases[] = {
        {"both commit", true, true, 10, "21000"},
        {"the inner one is dropped", false, true, 10, "20000"},
        {"the outer one is dropped", true, false, 50, "20000"},
        {"neither commits", false, false, 50, "20000"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        auto prefs = openStore(folder.path() / Prefs::profileFileName);
        ASSERT_TRUE(prefs);
        prefs->setInt(ProfileKeys::Gold, 50);
        prefs->setString(ProfileKeys::Bikes, "20000");
        {
            // A transaction that goes out of scope without commit() undoes its writes. An inner
            // commit is only provisional: if the outer one is dropped, "21000" goes back to
            // "20000" together with the gold.
            Prefs::Transaction outer(*prefs);
            prefs->setInt(ProfileKeys::Gold, 10);
            {
                Prefs::Transaction inner(*prefs);
                prefs->setString(ProfileKeys::Bikes, "21000");
                if (c.innerCommits) {
                    EXPECT_TRUE(inner.commit()) << c.name;
                }
            }
            if (c.outerCommits) {
                EXPECT_TRUE(outer.commit()) << c.name;
            }
        }
        // What a later start reads.
        prefs.reset();
        prefs = openStore(folder.path() / Prefs::profileFileName);
        EXPECT_EQ(prefs->getInt(ProfileKeys::Gold), c.gold) << c.name;
        EXPECT_EQ(prefs->getString(ProfileKeys::Bikes), c.bikes) << c.name;
    }
}

// The disk fills up right before a change: nothing of it may stay, and the game says so.
TEST(ProfileChange, AFullDiskUndoesTheWholeChange) {
    struct Case {
        const char* name;
        std::function<bool(Prefs&)> change;  // true when the game thinks it was done
    };
    const Case cases[] = {
        {"buying a bike",
         [](Prefs& p) { return BikeShop(p).buy(2, 100) == BikeShop::Result::Done; }},
        {"an upgrade",
         [](Prefs& p) {
             return BikeShop(p).upgrade(ProfileKeys::Speed, 1, BikeCatalogue::upgradePrice(1)) ==
                    BikeShop::Result::Done;
         }},
        {"unlocking a level",
         [](Prefs& p) { return LevelMap(p).pay(1, 100) == LevelMap::Result::Done; }},
    };
    // Exit statuses of the child, from 10 upwards, so a failed check shows which step went wrong;
    // 0 means that all steps passed.
    enum Failure { kOpen = 10, kReportedDone, kNoMessage, kChanged };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const fs::path file = folder.path() / Prefs::profileFileName;
        // The limit holds for a whole process and a lowered hard limit cannot normally be raised
        // again, so it must not be set in the test process.
        const int result = test::runInChild([&] {
            std::string error;
            auto prefs = Prefs::open(file, error);
            if (!prefs) _exit(kOpen);
            PlayerProfile(*prefs).initialiseFirstRun();
            prefs->setInt(ProfileKeys::Gold, 5000);
            prefs->setString(ProfileKeys::Levels, "0LXXXXXXXXXXXXXXXXXXXX");
            // Not one more byte for the journal.
            std::error_code ec;
            const auto walSize = fs::file_size(file.string() + "-wal", ec);
            // By default this signal ends the process at the first write past the limit; ignored,
            // the write fails with EFBIG and the store can report it.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{walSize, walSize};
            if (ec || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kOpen);
            Log::Capture log;
            if (c.change(*prefs)) _exit(kReportedDone);
            // Shows that the change failed on the write: a refusal for another reason, such as too
            // little gold, would not log this text.
            if (!log.contains(Log::Level::Error, "File too large")) _exit(kNoMessage);
            // Read through the same open store, so this also covers values the running game would
            // go on using; the parent checks the file afterwards.
            if (prefs->getInt(ProfileKeys::Gold) != 5000 ||
                prefs->getString(ProfileKeys::Bikes) != "20000" ||
                prefs->getString(ProfileKeys::Speed) != "00000" ||
                prefs->getString(ProfileKeys::Levels) != "0LXXXXXXXXXXXXXXXXXXXX") {
                _exit(kChanged);
            }
            // _exit runs no destructors, so the store is not closed in an orderly way and the
            // parent finds the files as the failed change left them.
            _exit(0);
        });
        EXPECT_EQ(result, 0) << c.name;
        auto prefs = openStore(file);
        ASSERT_TRUE(prefs);
        EXPECT_EQ(prefs->getInt(ProfileKeys::Gold), 5000) << c.name;
        EXPECT_EQ(prefs->getString(ProfileKeys::Bikes), "20000") << c.name;
    }
}

// The first-run set is one change: on a full disk the marker does not land without the rest.
TEST(ProfileChange, AFirstRunThatCannotBeSavedLeavesNoMarker) {
    test::TempFolder folder;
    const fs::path file = folder.path() / Prefs::profileFileName;
    const int result = test::runInChild([&] {
        std::string error;
        auto prefs = Prefs::open(file, error);
        // An ordinary write while there is still room, so that the journal has content whose size
        // can serve as the limit.
        if (!prefs || !prefs->setInt("levels0", 1)) _exit(1);
        std::error_code ec;
        const auto walSize = fs::file_size(file.string() + "-wal", ec);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{walSize, walSize};
        if (ec || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(1);
        PlayerProfile(*prefs).initialiseFirstRun();
        // 2 means that the marker is visible although the set could not be saved; 1 stands for a
        // failed preparation.
        _exit(prefs->hasKey(ProfileKeys::M1) ? 2 : 0);
    });
    EXPECT_EQ(result, 0);
    auto prefs = openStore(file);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->hasKey(ProfileKeys::M1));
    EXPECT_FALSE(prefs->hasKey(ProfileKeys::Gold));
    // The next start, with room again, writes the whole set.
    PlayerProfile(*prefs).initialiseFirstRun();
    EXPECT_EQ(prefs->getInt(ProfileKeys::Gold), PlayerProfile::kFirstRunGold);
    EXPECT_EQ(prefs->getString(ProfileKeys::Bikes), PlayerProfile::kFirstRunBikes);
}

}  // namespace
}  // namespace velorun
