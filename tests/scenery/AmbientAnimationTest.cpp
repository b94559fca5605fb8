/*
 * Checks the components that move scenery by themselves: a waving flag, heaving water, spinning
 * stars and a pulsing button. Each test builds a small world, sets the component's fields before
 * the first engine step, then steps the engine and compares the mesh, rotation or size with a
 * value worked out from the engine's time. The order matters, because several components take
 * their starting state from the first step. Flag and water displace a remembered rest shape, so
 * the expected values always start from positions copied before stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "art/FlagModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PerlinNoise.h"
#include "platform/World.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiRect.h"
#include "scenery/FlagWave.h"
#include "scenery/StargazerAlpha.h"
#include "scenery/StargazerBeta.h"
#include "scenery/StargazerDelta.h"
#include "scenery/StargazerGamma.h"
#include "scenery/Waves.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;
constexpr float kEps = 1e-4f;

// A cloth of its own, as the art kit's flags carry.
struct Flag {
    // The engine has to stay the first member: the references below are initialized in declaration
    // order and point into its world.
    Engine engine;
    GameObject& cloth = engine.world().createObject("Cloth");
    MeshRenderer& renderer = cloth.addComponent<MeshRenderer>();
    FlagWave& wave = cloth.addComponent<FlagWave>();
    // The mesh is set before any step, so it is the shape that baseHeight holds once the wave has
    // run.
    Flag() { renderer.setMesh(FlagModel::clothMesh()); }
    Mesh& mesh() { return *renderer.mesh(); }
};

// Degrees around the z axis.
float angleAboutForward(const Transform& t) {
    return Transform::toEuler(t.localRotation()).z;
}

TEST(FlagWaveTest, VerticesFollowTheSineOfTimeAndPositionAndNormalsAreRecomputed) {
    Flag f;
    // Three different scales make a mix-up between axes show as a wrong position.
    f.wave.scaleX = 0.05f;
    f.wave.scaleY = 0.07f;
    f.wave.scaleZ = 0.11f;
    // Copies, not references: the wave rewrites the mesh in place, and a reference would compare
    // the result with itself.
    const std::vector<glm::vec3> rest = f.mesh().positions;
    const std::vector<glm::vec3> restNormals = f.mesh().normals;
    for (int frame = 0; frame < 3; ++frame) f.engine.step(kFrame);
    // Still the rest shape after three frames, so ripples do not pile up on one another.
    ASSERT_EQ(f.wave.baseHeight, rest);

    const auto t = static_cast<float>(f.engine.time().time());
    const float g = static_cast<float>(f.wave.globalScale);
    bool moved = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const glm::vec3& v = rest[i];
        // The phase adds up all three coordinates times globalScale, so one sine value drives a
        // vertex and the axes differ just in amplitude.
        const float s = std::sin(t * f.wave.speed + v.x * g + v.y * g + v.z * g);
        const glm::vec3 want = v + glm::vec3(s * 0.05f, s * 0.07f, s * 0.11f);
        EXPECT_LT(glm::distance(f.mesh().positions[i], want), kEps) << i;
        // Guards against a test that passes because nothing moved at all.
        moved = moved || glm::distance(want, v) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    // The normals are those of the rippled surface, not the flat rest ones.
    Mesh check = f.mesh();
    // Recalculated on a copy, which leaves the flag's own normals untouched for the comparison.
    check.recalculateNormals();
    bool changed = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_LT(glm::distance(f.mesh().normals[i], check.normals[i]), kEps) << i;
        changed = changed || glm::distance(f.mesh().normals[i], restNormals[i]) > 1e-3f;
    }
    EXPECT_TRUE(changed);
}

struct SwitchCase {
    const char* name;
    bool x, y, z;
};

class FlagWaveSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(FlagWaveSwitches, EachSwitchMovesItsOwnAxisOnly) {
    Flag f;
    f.wave.waveX = GetParam().x;
    f.wave.waveY = GetParam().y;
    f.wave.waveZ = GetParam().z;
    const std::vector<glm::vec3> rest = f.mesh().positions;
    const std::uint64_t version = f.mesh().version();
    f.engine.step(0.3f);
    EXPECT_GT(f.mesh().version(), version);  // rebuilt every frame, even when nothing moves
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // An axis switched off must match the rest shape exactly, hence the comparison with 0.0f
        // and no tolerance.
        const glm::vec3 d = f.mesh().positions[i] - rest[i];
        if (!GetParam().x) {
            EXPECT_EQ(d.x, 0.0f);
        }
        if (!GetParam().y) {
            EXPECT_EQ(d.y, 0.0f);
        }
        if (!GetParam().z) {
            EXPECT_EQ(d.z, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagWaveSwitches,
                         ::testing::Values(SwitchCase{"AllOff", false, false, false},
                                           SwitchCase{"OnlyX", true, false, false},
                                           SwitchCase{"OnlyY", false, true, false},
                                           SwitchCase{"OnlyZ", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlagWaveTest, AStaticFlagIsLeftAlone) {
    Flag f;
    f.renderer.setStatic(true);
    const std::vector<glm::vec3> rest = f.mesh().positions;
    f.engine.step(0.3f);
    EXPECT_EQ(f.mesh().positions, rest);
    // An empty baseHeight shows that the wave never even recorded the rest shape.
    EXPECT_TRUE(f.wave.baseHeight.empty());
}

TEST(FlagWaveTest, ARunThatDrawsNothingTurnsTheClothButLeavesItsMesh) {
    Flag f;
    // The turn still happens without drawing, so code that reads the cloth's rotation sees the
    // same value in both kinds of run.
    f.engine.setDrawsNothing(true);
    f.wave.windDirection = 90;
    const std::vector<glm::vec3> rest = f.mesh().positions;
    f.engine.step(0.3f);
    EXPECT_EQ(f.mesh().positions, rest);
    EXPECT_NEAR(f.cloth.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST(FlagWaveTest, StartsFacingTheWindAndBlendsTheAngleValuesTowardsIt) {
    Flag f;
    f.wave.windDirection = 90;
    f.engine.step(kFrame);
    // The first step jumps straight to the wind direction; blending begins afterwards.
    EXPECT_NEAR(f.cloth.transform().localEulerAngles().y, 90.0f, 1e-3f);

    struct Case {
        float from, to;
    };
    for (Case c : {Case{0.0f, 90.0f}, Case{350.0f, 10.0f}}) {
        f.cloth.transform().setLocalEulerAngles({0.0f, c.from, 0.0f});
        f.wave.windDirection = static_cast<int>(c.to);
        f.engine.step(kFrame);
        const float y = f.cloth.transform().localEulerAngles().y;
        // The blend closes a fraction dt of the plain numeric difference: 0 to 90 moves 1.8
        // degrees, and 350 to 10 moves -340 x 0.02 = -6.8, down to 343.2.
        EXPECT_NEAR(y, c.from + (c.to - c.from) * kFrame, 1e-2f) << c.from;
    }
    // From 350 towards 10 it goes the long way, down through 180.
    f.cloth.transform().setLocalEulerAngles({0.0f, 350.0f, 0.0f});
    bool passed180 = false;
    // About 34 frames bring the angle near 180, where a frame moves some 3.4 degrees. The window
    // of 5 degrees either side is therefore too wide to be stepped over.
    for (int i = 0; i < 200; ++i) {
        f.engine.step(kFrame);
        const float y = f.cloth.transform().localEulerAngles().y;
        passed180 = passed180 || std::abs(y - 180.0f) < 5.0f;
    }
    EXPECT_TRUE(passed180);
}

TEST(FlagWaveTest, RandomizedFlagsDifferWithinTheirBounds) {
    bool variedScale = false, variedSpeed = false;
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
        Flag f;
        // Seeded before the step, since the random values are drawn during it; a new Flag per seed
        // gives each draw a fresh start.
        f.engine.random().seed(seed);
        f.wave.randomize = true;
        f.engine.step(kFrame);
        EXPECT_GE(f.wave.globalScale, 11);
        EXPECT_LE(f.wave.globalScale, 20);
        EXPECT_GE(f.wave.speed, 0.75f);
        EXPECT_LE(f.wave.speed, 1.25f);
        // One seed that gives something other than 20, and one other than 1.0, is enough to show
        // variation.
        variedScale = variedScale || f.wave.globalScale != 20;
        variedSpeed = variedSpeed || f.wave.speed != 1.0f;
    }
    EXPECT_TRUE(variedScale);
    EXPECT_TRUE(variedSpeed);
}

TEST(WavesTest, HeavesHeightsBySineAndNoiseAndKeepsXAndZ) {
    Engine engine;
    GameObject& water = engine.world().createObject("Water");
    auto& renderer = water.addComponent<MeshRenderer>();
    renderer.setMesh(MeshPrimitives::plane({10, 10}, 4));
    auto& waves = water.addComponent<Waves>();
    waves.scale = 0.3f;
    waves.noiseStrength = 0.5f;
    const std::vector<glm::vec3> rest = renderer.mesh()->positions;
    engine.step(0.1f);
    engine.step(0.1f);
    const auto t = static_cast<float>(engine.time().time());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const glm::vec3& v = rest[i];
        // Both terms use the rest position, so the height after two steps depends on the time
        // alone and not on the frame before. The noise is read along a slow sine of time.
        const float want = v.y + std::sin(t + v.x + v.y + v.z) * 0.3f +
                           PerlinNoise::sample(v.x + 1.0f, v.y + std::sin(0.1f * t)) * 0.5f;
        const glm::vec3& got = renderer.mesh()->positions[i];
        EXPECT_NEAR(got.y, want, kEps);
        EXPECT_EQ(got.x, v.x);
        EXPECT_EQ(got.z, v.z);
    }
    // At the origin at t = 0 only the noise lifts the vertex.
    Waves defaults;
    // The sine term is sin(0) = 0 here, which leaves the default noise strength of 4 to be checked
    // by itself.
    EXPECT_NEAR(defaults.heaved({0, 0, 0}, 0.0f).y, PerlinNoise::sample(1.0f, 0.0f) * 4.0f, kEps);
}

TEST(StargazerTest, AlphaSpinsThreeTimesItsSpeedPerSecond) {
    Engine engine;
    GameObject& o = engine.world().createObject("Star");
    o.addComponent<StargazerAlpha>();
    for (int i = 0; i < 10; ++i) engine.step(0.01f);
    // Ten steps make 0.1 s, so 150 degrees per second gives 15 degrees.
    EXPECT_NEAR(angleAboutForward(o.transform()), 150.0f * 0.1f, 1e-2f);
}

TEST(StargazerTest, BetaStandsStillAtPi) {
    Engine engine;
    GameObject& o = engine.world().createObject("Star");
    o.addComponent<StargazerBeta>();
    const float step = std::numbers::pi_v<float> / 10.0f;
    // Nine steps stop at 0.9 pi, so that the tenth lands on pi.
    for (int i = 0; i < 9; ++i) engine.step(step);
    const glm::quat before = o.transform().localRotation();
    engine.step(step);  // t = pi: sin(t) = 0
    // The absolute value is needed because a quaternion and its negative are the same rotation; a
    // dot product of 1 means no turn.
    EXPECT_NEAR(std::abs(glm::dot(before, o.transform().localRotation())), 1.0f, 1e-5f);
}

TEST(StargazerTest, GammaTurnsByASineAndACosine) {
    Engine engine;
    GameObject& o = engine.world().createObject("Star");
    auto& g = o.addComponent<StargazerGamma>();
    engine.step(0.05f);
    const float t = 0.05f;
    // The terms are about -4.73 and 4.78 degrees and nearly cancel, so a wrong sign in either
    // would be far outside the tolerance.
    const float want = 100.0f * 0.05f * std::sin(t + 5.0f * std::cos(t)) +
                       100.0f * 0.05f * std::cos(t + 5.0f * std::sin(t));
    float got = angleAboutForward(o.transform());
    // Brings a reading such as 359 back to -1, to compare with a wanted angle that may be
    // negative.
    if (got > 180.0f) got -= 360.0f;
    EXPECT_NEAR(got, want, 1e-2f);
    g.isActive = false;
    const glm::quat held = o.transform().localRotation();
    engine.step(0.05f);
    EXPECT_EQ(o.transform().localRotation(), held);
}

struct Pulse {
    Engine engine;
    GameObject& o = engine.world().createObject("Button");
    UiRect& rect = o.addComponent<UiRect>();
    StargazerDelta* delta = nullptr;
    explicit Pulse(glm::vec2 size, float scale = 1.25f) {
        rect.setSizeDelta(size);
        // Size and Scale are both set before the step below, which works out the path from them.
        delta = &o.addComponent<StargazerDelta>();
        delta->Scale = scale;
        engine.step(0.1f);  // the first frame sets the step: one tenth of a second of 2
    }
};

TEST(StargazerDeltaTest, GrowsTowardsTheEndSizeThenShrinksBack) {
    Pulse p({100.0f, 40.0f});
    StargazerDelta& d = *p.delta;
    EXPECT_EQ(d.InitScale, glm::vec2(100.0f, 40.0f));
    EXPECT_EQ(d.EndScale, glm::vec2(125.0f, 50.0f));
    // The path is the diagonal from start to end size, here about 26.93, and a tenth of a second
    // of a two second pulse covers about 1.35 of it.
    EXPECT_NEAR(d.PathLength, glm::length(glm::vec2(25.0f, 10.0f)), kEps);
    EXPECT_NEAR(d.Speed, d.PathLength * 0.1f / 2.0f, kEps);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        p.engine.step(0.1f);
        largest = std::max(largest, p.rect.sizeDelta().x);
    }
    EXPECT_GT(largest, 110.0f);
    // Leaves room for a small overshoot past 125, since one full step adds up to 1.25 to the
    // width.
    EXPECT_LT(largest, 126.0f);
    for (int i = 0; i < 20; ++i) p.engine.step(0.1f);
    EXPECT_LT(p.rect.sizeDelta().x, largest);
    EXPECT_GT(p.rect.sizeDelta().x, 95.0f);
}

TEST(StargazerDeltaTest, TheCosineEaseHalvesTheStepAtTheEndOfAHalfPulse) {
    Pulse p({100.0f, 100.0f});
    StargazerDelta& d = *p.delta;
    // Placed half a step before the end of the path, where the ease factor should be near 0.5; at
    // the start it is near 1.
    d.CurrentScale = d.PathLength - d.Speed * 0.5f;
    p.engine.step(0.1f);
    EXPECT_NEAR(d.Param2, 0.5f, 0.05f);
    d.CurrentScale = 0.0f;
    p.engine.step(0.1f);
    EXPECT_NEAR(d.Param2, 1.0f, 0.01f);
}

TEST(StargazerDeltaTest, WithoutAPathNothingPulses) {
    // A scale of 1 makes both sizes equal, so the path has no length and the component switches
    // itself off.
    Pulse p({100.0f, 40.0f}, 1.0f);
    EXPECT_FALSE(p.delta->isActive);
    p.engine.step(0.1f);
    EXPECT_EQ(p.rect.sizeDelta(), glm::vec2(100.0f, 40.0f));
}

}  // namespace
}  // namespace velorun
