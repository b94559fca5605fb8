/*
 * Generates the game's sounds in code and checks the raw samples. A table pairs each sound's name
 * with the function that makes it, its allowed length and whether it loops; the parameterised
 * tests run over that table, and others walk it directly. Small helpers measure loudness,
 * sample-to-sample jumps, the strength of one frequency and rough pitch, so that the character of
 * a sound can be tested without listening to it.
 */
#include "art/SoundFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace velorun {
namespace {

// Holds the maker function rather than a clip, so a test can call it as often as it needs. Both
// length limits are inclusive.
struct ClipCase {
    std::string_view name;
    std::shared_ptr<AudioClip> (*make)();
    float minSeconds;
    float maxSeconds;
    bool loops;
};

// Tests that use this table cover only the sounds listed here, so a new sound needs a row. The
// loops flag picks which edge check applies and whether the fade-out is tested.
const ClipCase kClips[] = {
    {SoundFactory::kRolling, &SoundFactory::rolling, 1.5f, 3.0f, true},
    {SoundFactory::kPedalling, &SoundFactory::pedalling, 0.5f, 1.5f, true},
    {SoundFactory::kCheering, &SoundFactory::cheering, 2.0f, 5.0f, true},
    {SoundFactory::kFall, &SoundFactory::fall, 0.6f, 2.0f, false},
    {SoundFactory::kSplash, &SoundFactory::splash, 0.5f, 2.0f, false},
    {SoundFactory::kBeep, &SoundFactory::beep, 0.1f, 0.5f, false},
    {SoundFactory::kHorn, &SoundFactory::horn, 0.5f, 2.0f, false},
    {SoundFactory::kClick, &SoundFactory::click, 0.01f, 0.1f, false},
    {SoundFactory::kCoin, &SoundFactory::coin, 0.2f, 1.0f, false},
    {SoundFactory::kPowerUp, &SoundFactory::powerUp, 0.3f, 1.2f, false},
    {SoundFactory::kMenuTheme, &SoundFactory::menuTheme, 9.0f, 10.5f, true},
    {SoundFactory::kRaceLoop, &SoundFactory::raceLoop, 7.0f, 8.0f, true},
};

// The end is cut to the clip's size, so the default covers all of it. An empty stretch gives 0.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

float largestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

// Power of one frequency over a stretch.
double power(const std::vector<float>& x, double hz, std::size_t from, std::size_t to) {
    // This is the Goertzel algorithm: a two-value recurrence tuned by k that picks out a single
    // frequency without a full Fourier transform.
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hz / SoundFactory::kSampleRate);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i) {
        const double s0 = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The result still grows with the length of the stretch, so only compare values taken over
    // equal lengths. The end must be greater than the start.
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(to - from);
}

// Zero crossings per second: a rough pitch for a single tone.
double crossingRate(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    // Counts sign changes, with zero taken as positive. A tone crosses twice per cycle, so 1760
    // crossings in a second give 880. Unlike peak(), the end is not clamped and must not exceed
    // the clip's size.
    for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return crossings * 0.5 * SoundFactory::kSampleRate / static_cast<double>(to - from);
}

class SoundFactoryClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundFactoryClip, IsAUsableClip) {
    const ClipCase c = GetParam();
    const auto clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), SoundFactory::kSampleRate);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    const auto& s = clip->samples();
    // The lower limit catches a clip that is silent or nearly so, the upper one samples beyond
    // full scale.
    EXPECT_GT(peak(s), 0.3f);
    EXPECT_LE(peak(s), 1.0f);
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
}

// A loop that jumps at its seam, or a one-shot that starts or stops mid-wave, clicks.
TEST_P(SoundFactoryClip, HasNoClickAtItsEdges) {
    const ClipCase c = GetParam();
    const auto clip = c.make();
    const auto& s = clip->samples();
    if (c.loops) {
        // When looping, the last sample is followed by the first. That jump must be no larger than
        // the largest one already inside the clip, so the seam does not stand out.
        EXPECT_LE(std::fabs(s.back() - s.front()), largestStep(s));
    } else {
        EXPECT_LT(std::fabs(s.front()), 0.05f);
        EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
}

TEST_P(SoundFactoryClip, IsTheSameOnEveryRun) {
    const ClipCase c = GetParam();
    // Compares the samples exactly, so noise that differed between two calls would fail.
    EXPECT_EQ(c.make()->samples(), c.make()->samples());
}

// GoogleTest uses these strings in the test names, so the sound names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFactoryClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFactory, RegistersEverySoundByName) {
    Resources resources;
    SoundFactory::registerAll(resources);
    for (const ClipCase& c : kClips) {
        const auto clip = resources.get<AudioClip>(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name(), c.name);
    }
}

double rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    // Dividing by at least 1 makes an empty clip give 0 instead of dividing zero by zero.
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
}

// The music is mixed below the effects and plays all through its loop: no silent bar.
TEST(SoundFactory, MusicIsQuieterThanTheEffectsAndNeverFallsSilent) {
    const double effects = rms(SoundFactory::rolling()->samples());
    for (const auto& clip : {SoundFactory::menuTheme(), SoundFactory::raceLoop()}) {
        const auto& s = clip->samples();
        EXPECT_LE(peak(s), 0.5f + 1e-4f) << clip->name();
        EXPECT_LT(rms(s), effects) << clip->name();
        const std::size_t half = SoundFactory::kSampleRate / 2;
        // Steps through whole half-second windows. A shorter remainder is not looked at: a clip of
        // 7.6 seconds gives 15 windows and leaves out the last 0.1.
        for (std::size_t from = 0; from + half <= s.size(); from += half) {
            EXPECT_GT(peak(s, from, from + half), 0.05f) << clip->name() << " at " << from;
        }
    }
}

TEST(SoundFactory, CharacterOfTheTonalSounds) {
    // Stored by value, because the clip is a temporary that may be gone after this statement. A
    // reference into it could dangle.
    const auto beep = SoundFactory::beep()->samples();
    EXPECT_GT(power(beep, 880.0, 0, beep.size()), 20.0 * power(beep, 660.0, 0, beep.size()));

    // The coin rises from its first note to its second.
    const auto coin = SoundFactory::coin()->samples();
    // The first 0.07 seconds hold the first note, and the second stretch has the same length so
    // that the powers can be compared. It ends at 0.14 seconds, inside the shortest coin the table
    // allows.
    const std::size_t split = static_cast<std::size_t>(0.07f * SoundFactory::kSampleRate);
    EXPECT_GT(power(coin, 1318.5, split, 2 * split), 10.0 * power(coin, 987.8, split, 2 * split));
    EXPECT_GT(power(coin, 987.8, 0, split), 10.0 * power(coin, 1318.5, 0, split));

    // The rolling noise is a low rumble, not a hiss.
    const auto rolling = SoundFactory::rolling()->samples();
    EXPECT_GT(power(rolling, 200.0, 0, rolling.size()),
              10.0 * power(rolling, 5000.0, 0, rolling.size()));

    // The power-up climbs.
    const auto up = SoundFactory::powerUp()->samples();
    const std::size_t quarter = up.size() / 4;
    // Compares the third quarter with the first, as crossing rates are only a rough pitch and need
    // a stretch long enough to count.
    EXPECT_GT(crossingRate(up, 2 * quarter, 3 * quarter), crossingRate(up, 0, quarter));
}

TEST(SoundFactory, OneShotsFadeOut) {
    for (const ClipCase& c : kClips) {
        if (c.loops) continue;
        const auto clip = c.make();
        const auto& s = clip->samples();
        // Start of the last twentieth: for 1000 samples it is 950. The loudest sample from there
        // on must be under half the clip's overall peak.
        const std::size_t tail = s.size() - s.size() / 20;
        EXPECT_LT(peak(s, tail), 0.5f * peak(s)) << c.name;
    }
}

}  // namespace
}  // namespace velorun
