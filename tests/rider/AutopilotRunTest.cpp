#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include "support/VelorunProcess.h"

namespace velorun {
namespace {

// The executable as CI runs it: the bot rides the prologue to the finish line and the run
// ends by itself a few seconds after the end panel, well before the limit given.
TEST(AutopilotRun, HeadlessPrologueIsRiddenToTheFinish) {
    auto dir = std::filesystem::temp_directory_path() /
               ("velorun-rider-autopilot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    test::ProcessResult r = test::runVelorun(
        "--headless --level 1 --autopilot --report --seed 11 --seconds 250 "
        "--data-dir " +
        dir.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"raceStatus\":\"Win\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"autopilot\":true"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"level\":1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"seconds\":250"), std::string::npos) << r.out;  // ended on its own
    // Left by the panel's menu button, as a player would.
    EXPECT_NE(r.out.find("\"endButton\":\"MainMenu\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"scene\":\"Menu\""), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

// Survival ends in a loss, on its own panel; the run leaves through that panel's button.
TEST(AutopilotRun, SurvivalIsLeftThroughItsEndPanelsMenuButton) {
    auto dir = std::filesystem::temp_directory_path() /
               ("velorun-rider-autopilot-survival-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    test::ProcessResult r = test::runVelorun(
        "--headless --level 101 --autopilot --report --seed 2 --seconds 2000 --data-dir " +
        dir.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"raceStatus\":\"Lose\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"endButton\":\"MainMenu\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"scene\":\"Menu\""), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velorun
