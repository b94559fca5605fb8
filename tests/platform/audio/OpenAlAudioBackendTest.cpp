/*
 * Plays a tone through the real OpenAL backend into a wave file, then reads the file back and
 * measures how long the sound lasts, its pitch and its peak. The child process configures OpenAL
 * Soft, plays the clip and reports through its exit code, while the parent analyses the file the
 * child left in a folder both know. Further tests check which backend the factory returns when no
 * device can be opened or none is wanted, and how many log lines that costs.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SilentAudioBackend.h"
#include "platform/World.h"
#include "platform/audio/AudioBackends.h"
#include "platform/audio/AudioSource.h"

// OpenAL Soft reads its configuration once per process, so every test that opens a device
// runs in a freshly started child (gtest's "threadsafe" death-test style re-executes the
// binary) with the environment set before the first OpenAL call.

namespace velorun {
namespace {

constexpr int kClipRate = 22050;
constexpr float kToneHz = 440.0f;
constexpr float kToneSeconds = 0.6f;
constexpr float kPitch = 1.5f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr auto kPlaybackDeadline = std::chrono::seconds(10);

// Exit codes of the children.
enum ChildFailure { kWrongBackend = 3, kNeverFinished = 4, kWrongLines = 5, kCannotPlay = 6 };

// 0.6 s at 22050 samples a second makes 13230 samples, with a peak of 0.5 that the loudness
// threshold of the mix test builds on.
std::shared_ptr<const AudioClip> tone() {
    std::vector<float> samples(static_cast<std::size_t>(kToneSeconds * kClipRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * kToneHz *
                                     static_cast<float>(i) / kClipRate);
    }
    return std::make_shared<AudioClip>("tone", kClipRate, std::move(samples));
}

// Runs in the child: the game's own path, from the factory to an AudioSource.
[[noreturn]] void playToneIntoWaveFile(const std::filesystem::path& dir, float masterVolume) {
    const auto conf = dir / "alsoft.conf";
    // The temporary stream is closed at the end of this statement, so the configuration is
    // complete on disk before OpenAL looks for it.
    std::ofstream(conf) << "[general]\nchannels = mono\nsample-type = float32\n"
                        << "frequency = 44100\n[wave]\nfile = " << (dir / "mix.wav").string()
                        << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    int code = 0;
    {
        Engine engine;
        auto backend = AudioBackends::create(false);
        // The factory may fall back to the silent backend, which would write no file; the child
        // then stops here with a code of its own.
        if (!dynamic_cast<OpenAlAudioBackend*>(backend.get())) std::_Exit(kWrongBackend);
        engine.setAudio(std::move(backend));
        engine.audio().setMasterVolume(masterVolume);
        auto& source = engine.world().createObject("Speaker").addComponent<AudioSource>();
        source.setClip(tone());
        source.setPitch(kPitch);
        source.play();
        // The wave writer mixes at the pace of the wall clock; wait for the clip to end.
        const auto deadline = std::chrono::steady_clock::now() + kPlaybackDeadline;
        // The deadline counts real time, so a device that never finishes the clip ends in an exit
        // code and not in a hang.
        while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
            engine.step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (source.isPlaying()) code = kNeverFinished;
    }  // closing the device finishes the file
    // _Exit runs no destructors, which is why the engine lives in the inner block: it must be
    // gone, and the device closed, before this call.
    std::_Exit(code);
}

struct Wave {
    int rate = 0;
    std::vector<float> samples;  // channels averaged
};

std::uint32_t readLe(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Goes from the highest byte down, so the bytes 44 AC 00 00 give 0xAC44, or 44100. The
        // cast to unsigned char keeps bytes of 0x80 and above from being sign-extended into the
        // upper bits.
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// Enough of RIFF/WAVE for what the wave writer produces: PCM16 or float32, plain or extensible.
Wave readWave(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wave wave;
    // A missing or foreign file gives a Wave with rate 0, which the tests catch by asserting that
    // the rate is above 0.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return wave;
    int channels = 1, bits = 0, format = 0;
    // Chunks start after the 12 bytes of the RIFF header. Each has a 4-byte id, a 4-byte size and
    // then its body; ids other than the two handled here are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = readLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            format = static_cast<int>(readLe(bytes, body, 2));
            channels = static_cast<int>(readLe(bytes, body + 2, 2));
            wave.rate = static_cast<int>(readLe(bytes, body + 4, 4));
            bits = static_cast<int>(readLe(bytes, body + 14, 2));
            // In the extensible form the tag is only a marker, and the real format code is in the
            // first two bytes of the sub-format field.
            if (format == 0xFFFE) format = static_cast<int>(readLe(bytes, body + 24, 2));
        } else if (id == "data") {
            // A size of 0, or one reaching past the end of the file, is replaced by all the bytes
            // that remain.
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
            // Whole frames only. If no format chunk came first, bits is still 0, so frameBytes is
            // 0 and nothing is read.
            for (std::size_t f = body; frameBytes > 0 && f + frameBytes <= body + size;
                 f += frameBytes) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    const std::size_t s = f + static_cast<std::size_t>(c * bits / 8);
                    if (format == 3 && bits == 32) {
                        const std::uint32_t raw = readLe(bytes, s, 4);
                        float value;
                        std::memcpy(&value, &raw, sizeof value);
                        sum += value;
                    } else if (format == 1 && bits == 16) {
                        sum += static_cast<std::int16_t>(readLe(bytes, s, 2)) / 32768.0f;
                    }
                }
                wave.samples.push_back(sum / static_cast<float>(channels));
            }
        }
        // Chunk bodies are padded to an even length: after a body of 5 bytes the next chunk starts
        // 6 bytes on.
        at = body + size + (size & 1);
    }
    return wave;
}

// Power of one frequency over a stretch of samples.
double goertzel(const std::vector<float>& x, std::size_t from, std::size_t to, double hz,
                int rate) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double k = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double s0 = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The scratch folder is made by the test process and handed to the re-executed child through
// the environment; its pid in the name keeps parallel runs of the same test apart.
class OpenAlWaveMix : public ::testing::Test {
  protected:
    static constexpr const char* kDirVariable = "VELORUN_TEST_WAVE_DIR";

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The re-executed child runs SetUp() too. It must take the parent's folder and return
        // here, since its own pid would name another folder where the parent never looks.
        if (const char* inherited = std::getenv(kDirVariable)) {
            dir_ = inherited;
            return;
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               (std::string("velorun-wave-") + info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setenv(kDirVariable, dir_.c_str(), 1);
    }
    void TearDown() override {
        // Without this, the next test would take the variable as inherited and use a folder that
        // has just been removed.
        unsetenv(kDirVariable);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

TEST_F(OpenAlWaveMix, ClipAtPitchOneAndAHalfIsInTheMix) {
    EXPECT_EXIT(playToneIntoWaveFile(dir_, 1.0f), ::testing::ExitedWithCode(0), "");
    const Wave wave = readWave(dir_ / "mix.wav");
    ASSERT_GT(wave.rate, 0);
    ASSERT_FALSE(wave.samples.empty());

    // A tenth of the tone's peak of 0.5. It cuts off the silence before and after the clip, which
    // would otherwise count towards its length.
    constexpr float kAudible = 0.05f;
    // These start values leave first above last when no sample is loud enough, so a silent mix
    // fails the assertion below.
    std::size_t first = wave.samples.size(), last = 0;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        if (std::fabs(wave.samples[i]) < kAudible) continue;
        first = std::min(first, i);
        last = i;
    }
    ASSERT_LT(first, last) << "the mix is silent";
    // 0.6 s at pitch 1.5 lasts 0.4 s and sounds a fifth higher: 660 Hz, not 440 Hz.
    const double seconds = static_cast<double>(last - first) / wave.rate;
    EXPECT_NEAR(seconds, kToneSeconds / kPitch, 0.03);
    const double shifted = goertzel(wave.samples, first, last, kToneHz * kPitch, wave.rate);
    const double original = goertzel(wave.samples, first, last, kToneHz, wave.rate);
    // The tone must have moved to 660 Hz, not just gained power there: at least 100 times as much
    // as is left at 440 Hz.
    EXPECT_GT(shifted, 100.0 * original);
}

TEST_F(OpenAlWaveMix, MasterVolumeZeroSilencesTheMix) {
    // Exit code 0 also shows that a muted source still runs to its end.
    EXPECT_EXIT(playToneIntoWaveFile(dir_, 0.0f), ::testing::ExitedWithCode(0), "");
    const Wave wave = readWave(dir_ / "mix.wav");
    ASSERT_GT(wave.rate, 0);
    // The device ran for the whole clip and wrote nothing but silence.
    ASSERT_GT(wave.samples.size(), static_cast<std::size_t>(wave.rate * kToneSeconds / kPitch));
    float peak = 0.0f;
    for (float s : wave.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1e-4f);
}

[[noreturn]] void openWithoutAnyDriver() {
    // Naming a driver that does not exist makes opening a device fail even on a machine with
    // sound.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    unsetenv("ALSOFT_CONF");
    Log::Capture capture;
    auto backend = AudioBackends::create(false);
    if (!dynamic_cast<SilentAudioBackend*>(backend.get())) std::_Exit(kWrongBackend);
    if (capture.infoCount() != 1 || capture.errorCount() != 0) {
        // gtest shows the child's stderr when the exit code is not the expected one, so the counts
        // appear in the failure message.
        std::fprintf(stderr, "%zu information and %zu error lines\n", capture.infoCount(),
                     capture.errorCount());
        std::_Exit(kWrongLines);
    }
    // Still a working backend for the game.
    const auto clip = std::make_shared<AudioClip>("c", 8000, std::vector<float>(800, 0.1f));
    std::_Exit(backend->play(clip, {}, VoiceKind::Source, 1) != kNoVoice ? 0 : kCannotPlay);
}

TEST(AudioBackends, NoDeviceFallsBackToSilentWithOneInformationLine) {
    // Set here as well because this test does not use the fixture, and gtest restores its flags
    // after each test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openWithoutAnyDriver(), ::testing::ExitedWithCode(0), "");
}

TEST(AudioBackends, HeadlessIsSilentWithoutALine) {
    Log::Capture capture;
    auto backend = AudioBackends::create(true);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
    // Asking for no device is a normal choice and logs nothing, unlike the failed opening above
    // with its one information line.
    EXPECT_EQ(capture.lines().size(), 0u);
}

}  // namespace
}  // namespace velorun
