/*
 * Tables of renderer strings and levels pin down how a graphics level is settled and what settings
 * it brings. resolve combines the chosen level with the renderer string, settingsFor adjusts a
 * level's settings for that renderer, and parse, name and fromNumber carry levels to and from text
 * and integers. The inputs are literals, so no GL context is opened here.
 */
#include <gtest/gtest.h>

#include "platform/render/GraphicsQuality.h"

namespace velorun {
namespace {

using Level = GraphicsQuality::Level;

// The renderer string counts only under Auto: the same software renderer gives Low for Auto but
// stays High when High was chosen.
TEST(GraphicsQualityTest, AutoGivesSoftwareRenderersLowAndLeavesAChosenLevelAlone) {
    const struct {
        const char* renderer;
        Level chosen;
        Level used;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Level::Auto, Level::Low},
        {"softpipe", Level::Auto, Level::Low},
        {"Software Rasterizer", Level::Auto, Level::Low},
        {"Google SwiftShader", Level::Auto, Level::Low},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Level::Auto, Level::High},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Level::Auto, Level::High},
        {"", Level::Auto, Level::High},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Level::High, Level::High},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Level::Low, Level::Low},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GraphicsQuality::resolve(c.chosen, c.renderer), c.used) << c.renderer;
    }
}

TEST(GraphicsQualityTest, OnOpenGlEsAutoIsMediumAtMostAndAChosenLevelStays) {
    const struct {
        const char* renderer;
        Level chosen;
        Level used;
    } cases[] = {
        {"Mali-G78", Level::Auto, Level::Medium},
        {"Adreno (TM) 650", Level::Auto, Level::Medium},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Level::Auto, Level::Low},
        {"Adreno (TM) 650", Level::High, Level::High},
        {"Mali-G78", Level::Low, Level::Low},
    };
    for (const auto& c : cases) {
        // The third argument turns on the ES rule. It caps Auto at Medium and never raises it, so
        // a software renderer still gets Low.
        EXPECT_EQ(GraphicsQuality::resolve(c.chosen, c.renderer, true), c.used) << c.renderer;
    }
}

TEST(GraphicsQualityTest, SoftwareRenderersFilterWithoutAnisotropyAndKeepTheRestOfTheLevel) {
    const struct {
        const char* renderer;
        Level level;
        float anisotropy;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Level::High, 1.0f},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Level::Medium, 1.0f},
        {"Google SwiftShader", Level::High, 1.0f},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Level::High, 4.0f},
        {"Mali-G78", Level::Medium, 2.0f},
        {"Mali-G78", Level::Low, 1.0f},
    };
    for (const auto& c : cases) {
        const auto used = GraphicsQuality::settingsFor(c.level, c.renderer);
        // The plain level is the yardstick, so retuning its shadow or draw distances needs no
        // change here; only the anisotropy column holds fixed numbers.
        const auto level = GraphicsQuality::settingsOf(c.level);
        EXPECT_EQ(used.anisotropy, c.anisotropy) << c.renderer;
        EXPECT_EQ(used.shadowMapSize, level.shadowMapSize) << c.renderer;
        EXPECT_EQ(used.shadowDistance, level.shadowDistance) << c.renderer;
        EXPECT_EQ(used.drawDistance, level.drawDistance) << c.renderer;
        EXPECT_EQ(used.shadowTaps, level.shadowTaps) << c.renderer;
    }
}

TEST(GraphicsQualityTest, NamesAndStoredNumbersRoundTripAndBadOnesAreRefusedOrAuto) {
    for (Level l : {Level::Auto, Level::Low, Level::Medium, Level::High}) {
        EXPECT_EQ(GraphicsQuality::parse(GraphicsQuality::name(l)), l);
        EXPECT_EQ(GraphicsQuality::fromNumber(static_cast<int>(l)), l);
    }
    EXPECT_EQ(GraphicsQuality::parse("HIGH"), Level::High);
    // A refused name tests false, so a caller can tell it from Auto. fromNumber has no such result
    // and turns -1 or 4 into Auto.
    EXPECT_FALSE(GraphicsQuality::parse("ultra"));
    EXPECT_FALSE(GraphicsQuality::parse(""));
    EXPECT_EQ(GraphicsQuality::fromNumber(-1), Level::Auto);
    EXPECT_EQ(GraphicsQuality::fromNumber(4), Level::Auto);
}

}  // namespace
}  // namespace velorun
