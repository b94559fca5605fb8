#include <gtest/gtest.h>

#include <string>

#include "replay/GhostGap.h"
#include "replay/GhostTrack.h"

namespace velorun {
namespace {

// A straight road along +z at 10 m/s, noted at 60 frames a second.
GhostTrack straightRide(float seconds) {
    GhostTrack track;
    track.reserve(1000);
    for (int frame = 1; frame <= static_cast<int>(seconds * 60.0f); ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        track.note(t, {2.0f, 0.0f, 100.0f + 10.0f * t}, 0.0f, 10.0f * t);
    }
    return track;
}

TEST(GhostTrack, PosesFollowTheRideBetweenSamples) {
    const GhostTrack track = straightRide(5.0f);
    EXPECT_NEAR(track.duration(), 5.0f, GhostTrack::kInterval);
    const GhostTrack::Pose at = track.poseAt(2.25f);
    EXPECT_NEAR(at.position.z, 122.5f, GhostTrack::kStep);
    EXPECT_NEAR(at.position.x, 2.0f, GhostTrack::kStep);
    EXPECT_NEAR(track.metersAt(2.25f), 22.5f, 0.01f);
    // Before the start and past the end the ghost waits at the ends.
    EXPECT_NEAR(track.poseAt(-1.0f).position.z, 100.0f, 0.2f);
    EXPECT_NEAR(track.poseAt(99.0f).position.z, 150.0f, 0.3f);
}

TEST(GhostTrack, HeadingsTurnTheShortWayRound) {
    GhostTrack track;
    track.reserve(10);
    track.note(0.0f, {0, 0, 0}, 350.0f, 0.0f);
    track.note(0.1f, {0, 0, 1}, 10.0f, 1.0f);
    const float yaw = track.poseAt(0.05f).yawDegrees;
    EXPECT_TRUE(yaw > 355.0f || yaw < 5.0f) << yaw;
}

TEST(GhostTrack, ABufferSizedAtTheStartIsNeverOutgrown) {
    GhostTrack track;
    track.reserve(20);
    for (int i = 0; i < 600; ++i) {
        track.note(static_cast<float>(i) / 60.0f, {0, 0, static_cast<float>(i)}, 0.0f, 1.0f * i);
    }
    EXPECT_EQ(track.size(), 20u);
}

TEST(GhostGap, TheGapIsTheTimeTheGhostPassedWhereThePlayerIs) {
    const GhostTrack ghost = straightRide(10.0f);
    struct Case {
        float raceTime;
        float z;
        float gap;
    };
    // At 10 m/s: 15 m behind the ghost's line at 3 s is a 1.5 s gap, ahead is negative.
    const Case cases[] = {{3.0f, 115.0f, 1.5f}, {3.0f, 136.0f, -0.6f}, {5.0f, 150.0f, 0.0f}};
    for (const Case& c : cases) {
        std::size_t hint = 0;
        // Pushed sideways off the line: the place along the road is what counts.
        const float gap = GhostGap::gapSeconds(ghost, c.raceTime, {3.5f, 0.0f, c.z}, hint);
        EXPECT_NEAR(gap, c.gap, 0.02f) << c.raceTime << " " << c.z;
    }
}

TEST(GhostGap, ReadsAsSignedSecondsToATenth) {
    const std::pair<float, const char*> cases[] = {{1.84f, "+1.8 s"},   {-0.6f, "-0.6 s"},
                                                   {0.02f, "+0.0 s"},   {-0.04f, "+0.0 s"},
                                                   {12.35f, "+12.4 s"}, {-100.0f, "-100.0 s"}};
    for (const auto& [gap, text] : cases) {
        char buffer[16];
        const std::size_t n = GhostGap::format(gap, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, n), text) << gap;
    }
}

}  // namespace
}  // namespace velorun
