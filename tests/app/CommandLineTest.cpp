/*
 * Checks the command line at two depths. The CommandLine tests call LaunchOptionsParser in-process
 * through parse() and look at the options, exit code and message it returns. The Executable tests
 * start the built program and look at its status, output and profile file, which shows that the
 * parser's verdict reaches the caller of the process. A refused command line gives 2, while a run
 * that fails over its profile gives 1.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/LaunchOptionsParser.h"
#include "support/VelorunProcess.h"

namespace velorun {
namespace {

LaunchOptionsParser::Result parse(std::vector<const char*> args) {
    // The parser expects the program name in front, as main() receives it. args is a copy, so the
    // caller's row still begins with its first option.
    args.insert(args.begin(), "velorun");
    return LaunchOptionsParser::parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, BadOptionsAndValuesExitWithTwo) {
    // Each row is a whole command line with at least one entry. The rows pairing --replay with
    // another option name the executable as a file that surely exists, so a missing file cannot be
    // what refuses them. Safe-area values run left, top, right, bottom: 400,0,400,0 takes 800 of
    // the default 1280 pixels of width. The last row depends on its own window: 200 + 100 is over
    // half of 480, but would be under half of the default 720.
    std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--level", "23"},
        {"--level", "x"},
        {"--seconds", "-1"},
        {"--seconds", "abc"},
        {"--lang", "9"},
        {"--seed", "-5"},
        {"--level"},
        {"--lang", "1.5"},
        {"extra-positional"},
        // The tour rides from the prologue by itself.
        {"--tour"},
        {"--tour", "--autopilot", "--level", "3"},
        {"--tour-end", "3"},
        {"--tour", "--autopilot", "--tour-end", "23"},
        {"--tour", "--autopilot", "--tour-end", "0"},
        // Values a player did not mean.
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--video-seconds", "nan"},
        {"--seed", ""},
        {"--seed", "0x10"},
        {"--data-dir", ""},
        {"--reward-window", "Bogus"},
        {"--level", "0x10"},
        {"--level", " 5"},
        {"--level", "+3"},
        {"--level", ""},
        {"--channel", "xiaomi\n[info] all fine"},
        {"--data-dir", "/tmp/a\x1b[31m"},
        {"--screenshot", "/no/such/folder/x.png"},
        {"--screenshot", "/tmp"},
        {"--age", "0x10"},
        // A replay brings its own race and rider.
        {"--replay", "/no/such/race.vrp"},
        {"--replay", "/tmp"},
        {"--replay", VELORUN_BINARY, "--level", "2"},
        {"--replay", VELORUN_BINARY, "--seed", "3"},
        {"--replay", VELORUN_BINARY, "--autopilot"},
        {"--tour", "--autopilot", "--tour-end", " 3"},
        {"--window", "2340"},
        {"--window", "2340x"},
        {"--window", "x1080"},
        {"--window", "2340x1080x2"},
        {"--window", "-2340x1080"},
        {"--window", "2340X1080"},
        {"--window", "2340x 1080"},
        {"--window", "100x100"},
        {"--window", "9000x1080"},
        {"--window", "99999999999x1080"},
        {"--safe-area", "1,2,3"},
        {"--safe-area", "1,2,3,4,5"},
        {"--safe-area", "1,2,,4"},
        {"--safe-area", "1,-2,3,4"},
        {"--safe-area", "0x10,0,0,0"},
        {"--safe-area", "3000,0,0,0"},
        {"--safe-area", "400,0,400,0"},
        {"--window", "640x480", "--safe-area", "0,200,0,100"}};
    for (const auto& args : bad) {
        auto r = parse(args);
        // Names the failing row by its first two arguments; a row such as --bogus has only one.
        const std::string shown =
            args[0] + std::string(args.size() > 1 ? " " : "") + (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(r.options) << shown;
        EXPECT_EQ(r.exitCode, 2) << shown;
        // The message has to stay on one line even for the --channel row, whose value contains a
        // line break.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(CommandLine, GoodOptionsAreRead) {
    auto r = parse({"--headless", "--level", "101", "--autopilot", "--seed", "7", "--seconds",
                    "2.5", "--report", "--lang", "8", "--data-dir", "/tmp/x"});
    // An ASSERT, because the lines below dereference the options; an EXPECT would carry on into an
    // empty result.
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    // 101 is a valid level although 23 is refused above, so the accepted levels are not one
    // unbroken range.
    EXPECT_EQ(r.options->level, 101);
    EXPECT_TRUE(r.options->autopilot);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_TRUE(r.options->report);
    EXPECT_EQ(r.options->lang, 8);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    auto more = parse({"--screenshot", "/tmp/shot.png", "--reward-window", "BikeReward",
                       "--video-seconds", "1.5", "--channel", "oppo", "--level", "007"});
    ASSERT_TRUE(more.options) << more.message;
    EXPECT_EQ(more.options->rewardWindow, "BikeReward");
    // Leading zeros are accepted, unlike the prefix in 0x10, the sign in +3 or the blank in front
    // of 5.
    EXPECT_EQ(more.options->level, 7);
}

TEST(CommandLine, QualityAndTheGlesPathAreReadForTheRunAndABadQualityRefused) {
    auto none = parse({});
    ASSERT_TRUE(none.options);
    // An option that was not given stays empty, so it can be told from a chosen value.
    EXPECT_FALSE(none.options->quality);
    auto low = parse({"--quality", "low"});
    ASSERT_TRUE(low.options);
    EXPECT_EQ(low.options->quality, GraphicsQuality::Level::Low);
    EXPECT_FALSE(low.options->gles);
    auto es = parse({"--gles", "--quality", "high"});
    ASSERT_TRUE(es.options);
    EXPECT_TRUE(es.options->gles);
    EXPECT_EQ(es.options->quality, GraphicsQuality::Level::High);
    auto bad = parse({"--quality", "ultra"});
    EXPECT_FALSE(bad.options);
    EXPECT_EQ(bad.exitCode, 2);
    // The refusal must list the accepted words, not just reject the given one.
    EXPECT_NE(bad.message.find("auto, low, medium or high"), std::string::npos) << bad.message;
}

TEST(CommandLine, TheWindowAndTheSafeAreaAreReadAsGiven) {
    auto none = parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->window);
    EXPECT_EQ(none.options->safeArea.left + none.options->safeArea.bottom, 0);
    auto phone = parse({"--window", "2340x1080", "--safe-area", "132,0,96,63"});
    ASSERT_TRUE(phone.options) << phone.message;
    EXPECT_EQ(*phone.options->window, glm::ivec2(2340, 1080));
    // The four values all differ, so two insets read in the wrong order would fail here.
    const SafeInsets& s = phone.options->safeArea;
    EXPECT_EQ(s.left, 132);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.right, 96);
    EXPECT_EQ(s.bottom, 63);
    // Insets that eat half the default window are refused, as that window's own.
    auto greedy = parse({"--safe-area", "0,0,0,361"});
    // 361 is one pixel past half of the default height of 720. The message has to name the window
    // the insets were measured against, as none was given.
    EXPECT_FALSE(greedy.options);
    EXPECT_NE(greedy.message.find("1280x720"), std::string::npos) << greedy.message;
}

TEST(CommandLine, TheTourStartsAtThePrologue) {
    auto whole = parse({"--headless", "--autopilot", "--tour"});
    ASSERT_TRUE(whole.options);
    EXPECT_TRUE(whole.options->tour);
    // Without --level the tour sets the level itself, and without --tour-end it runs to 22, the
    // stage before the 23 refused above.
    EXPECT_EQ(whole.options->level, 1);
    EXPECT_EQ(whole.options->tourEnd, 22);
    auto shortened = parse({"--autopilot", "--tour", "--tour-end", "3"});
    ASSERT_TRUE(shortened.options);
    EXPECT_EQ(shortened.options->tourEnd, 3);
    auto clash = parse({"--tour", "--autopilot", "--level", "3"});
    EXPECT_NE(clash.message.find("--tour"), std::string::npos) << clash.message;
}

TEST(Executable, HeadlessRunPrintsOneJsonLine) {
    // The process id keeps test processes running side by side out of each other's folders; the
    // remove_all() clears what an earlier run with the same id may have left.
    auto dir =
        std::filesystem::temp_directory_path() / ("velorun-cli-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    test::ProcessResult r =
        test::runVelorun("--headless --seconds 1 --report --seed 3 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.front(), '{');
    // Together with the opening brace this means that standard output holds the report and no
    // other line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    // One second at 60 frames a second.
    EXPECT_NE(r.out.find("\"frames\":60"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"scene\":"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "profile.db"));
    std::filesystem::remove_all(dir);
}

TEST(Executable, BadOptionExitsTwo) {
    // Level 0 lies just below the first level; the status is the parser's exit code passed on by
    // the process.
    EXPECT_EQ(test::runVelorun("--level 0").status, 2);
}

TEST(Executable, UnreadableProfileIsReportedNotOverwritten) {
    auto dir = std::filesystem::temp_directory_path() /
               ("velorun-cli-badprofile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // Written and closed before the program starts, so the whole text is in the file when the
        // profile is opened.
        FILE* f = std::fopen((dir / "profile.db").c_str(), "w");
        std::fputs("this is not a database, and must stay as it is", f);
        std::fclose(f);
    }
    test::ProcessResult r = test::runVelorun("--headless --seconds 0.1 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 1);
    // The text above is 46 characters long and fputs() adds no line break, so another size means
    // that the file was written to.
    EXPECT_EQ(std::filesystem::file_size(dir / "profile.db"), 46u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velorun
