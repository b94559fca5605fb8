/*
 * Feeds command lines to LaunchOptionsParser and checks the host answers that come back. A good
 * line gives filled options. A bad value gives no options, exit code 2 and a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptionsParser.h"

namespace velorun {
namespace {

LaunchOptionsParser::Result parse(std::vector<const char*> args) {
    // Slot 0 of argv holds the program name, so {"--age", "16"} is passed on with a count of 3.
    // The vector is a copy, which leaves the caller's bad[0] pointing at the option for the
    // failure text.
    args.insert(args.begin(), "velorun");
    return LaunchOptionsParser::parse(static_cast<int>(args.size()), args.data());
}

TEST(HostOptions, DefaultsLeaveTheHostAnsweringItsOwnDefaults) {
    auto r = parse({});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->channel.empty());
    EXPECT_FALSE(r.options->age);
    EXPECT_FALSE(r.options->noReward);
    EXPECT_FALSE(r.options->videoSeconds);
    EXPECT_TRUE(r.options->rewardWindow.empty());
}

TEST(HostOptions, EveryAnswerCanBeSet) {
    auto r = parse({"--channel", "hwiaa", "--age", "16", "--no-reward", "--video-seconds", "2.5",
                    "--reward-window", "BikeReward"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->channel, "hwiaa");
    EXPECT_EQ(r.options->age, 16);
    EXPECT_TRUE(r.options->noReward);
    EXPECT_DOUBLE_EQ(*r.options->videoSeconds, 2.5);
    EXPECT_EQ(r.options->rewardWindow, "BikeReward");
}

TEST(HostOptions, BadValuesEndInAMessage) {
    for (std::vector<const char*> bad :
         {std::vector<const char*>{"--age", "-1"}, std::vector<const char*>{"--age", "old"},
          std::vector<const char*>{"--video-seconds", "-3"}}) {
        auto r = parse(bad);
        EXPECT_FALSE(r.options) << bad[0] << " " << bad[1];
        EXPECT_EQ(r.exitCode, 2);
        // The program name in the message comes with its colon.
        EXPECT_NE(r.message.find("velorun:"), std::string::npos);
    }
}

}  // namespace
}  // namespace velorun
