/*
 * Runs the built executable on data folders that do not exist yet and checks what a first start
 * leaves behind. runForStderr() returns once the program has ended, so the tests can then search
 * its messages and open the profile it wrote.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Prefs.h"

namespace velorun {
namespace {

// Has to match the program's wording, but is searched for as a part of the output, so a log prefix
// does not matter.
constexpr const char* kLockedLine =
    "level 2 is locked in this profile: racing it as practice, nothing is paid";

// The executable's stderr, where the practice line goes.
std::string runForStderr(const std::string& args) {
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is discarded. The other way round both would be lost.
    const std::string cmd = std::string(VELORUN_BINARY) + " " + args + " 2>&1 >/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string err;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) err += buf.data();
    return err;
}

// Only clears the path; the program has to create the folder itself.
std::filesystem::path freshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(LevelOnNewProfile, TheMenusFirstRunValuesComeFirstAndALockedLevelIsPractice) {
    const auto dir = freshDir("velorun-level-new-profile");
    const std::string err =
        runForStderr("--headless --level 2 --seconds 0.5 --data-dir " + dir.string());
    EXPECT_NE(err.find(kLockedLine), std::string::npos) << err;

    std::string error;
    auto prefs = Prefs::open(dir / Prefs::profileFileName, error);
    ASSERT_TRUE(prefs) << error;
    EXPECT_EQ(prefs->getString("M1"), "000000");
    EXPECT_EQ(prefs->getInt("Gold"), 50) << "a practice race pays nothing";
    EXPECT_EQ(prefs->getString("Levels"), "0XXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(prefs->getString("Bikes"), "20000");
    EXPECT_EQ(prefs->getInt("levels0"), 1);
    EXPECT_EQ(prefs->getInt("BuyBtn0"), 1);
    EXPECT_EQ(prefs->getInt("Sound"), 1);
    std::filesystem::remove_all(dir);
}

TEST(LevelOnNewProfile, AnOpenLevelOrAnOpenEndedModeSaysNothing) {
    for (const char* level : {"1", "100", "101"}) {
        const auto dir = freshDir("velorun-level-open");
        const std::string err = runForStderr("--headless --level " + std::string(level) +
                                             " --seconds 0.2 --data-dir " + dir.string());
        // Searches for the part without a number, since kLockedLine names level 2 and could not
        // match a message about these levels.
        EXPECT_EQ(err.find("is locked in this profile"), std::string::npos) << level << err;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace velorun
