/*
 * Checks that named volume switches multiply into one gain and that SilentAudioBackend applies
 * this product on top of its master volume. Each switch keeps its own value, so changing one never
 * alters another, and set() returns true only when it changed something. The table holds a fixed
 * number of names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/SilentAudioBackend.h"
#include "platform/audio/AudioGains.h"

namespace velorun::test {
namespace {

TEST(AudioGains, WhatIsHeardIsTheProductOfEverySwitch) {
    AudioGains gains;
    EXPECT_FLOAT_EQ(gains.product(), 1.0f);
    EXPECT_FLOAT_EQ(gains.get("music"), 1.0f) << "a switch never set is on";
    EXPECT_TRUE(gains.set("music", 0.5f));
    EXPECT_TRUE(gains.set("sound", 0.5f));
    EXPECT_FLOAT_EQ(gains.product(), 0.25f);
    EXPECT_FALSE(gains.set("sound", 0.5f)) << "no change";
    EXPECT_TRUE(gains.set("sound", 0.0f));
    EXPECT_FLOAT_EQ(gains.product(), 0.0f);
    EXPECT_TRUE(gains.set("sound", 1.0f));
    EXPECT_FLOAT_EQ(gains.product(), 0.5f) << "switching one back on leaves the other's";
}

TEST(AudioGains, BadValuesAreClampedAndAFullTableIgnoresNewNames) {
    AudioGains gains;
    struct Case {
        float in;
        float stored;
    };
    // Finite values are clamped to 0..1, but infinity becomes 0, like NaN, and not 1. The last
    // case leaves "x" at 0.3, which the product at the end relies on.
    for (const Case c :
         {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
          Case{std::numeric_limits<float>::infinity(), 0.0f}, Case{0.3f, 0.3f}}) {
        gains.set("x", c.in);
        EXPECT_FLOAT_EQ(gains.get("x"), c.stored) << c.in;
    }
    // Counting starts at 1 because "x" already holds one place, so this fills the table exactly.
    for (std::size_t i = 1; i < AudioGains::kMaxGains; ++i)
        gains.set("g" + std::to_string(i), 1.0f);
    Log::Capture capture;
    // A refused name logs one error and reads as 1, so it cannot mute the product.
    EXPECT_FALSE(gains.set("one-too-many", 0.0f));
    EXPECT_EQ(capture.errorCount(), 1u);
    EXPECT_FLOAT_EQ(gains.get("one-too-many"), 1.0f);
    EXPECT_FLOAT_EQ(gains.product(), 0.3f);
}

TEST(AudioGains, TheBackendReportsMasterTimesGains) {
    SilentAudioBackend backend;
    backend.setGain("music", 0.0f);
    backend.setMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(backend.masterVolume(), 0.0f) << "setting the master does not undo a switch";
    backend.setGain("music", 1.0f);
    EXPECT_FLOAT_EQ(backend.masterVolume(), 1.0f);
    backend.setMasterVolume(0.0f);
    backend.setGain("sound", 1.0f);
    EXPECT_FLOAT_EQ(backend.masterVolume(), 0.0f) << "nor does a switch undo the master";
}

}  // namespace
}  // namespace velorun::test
