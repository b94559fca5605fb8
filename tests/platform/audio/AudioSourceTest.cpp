/*
 * Drives AudioSource components through a stepped engine and checks when their voices start, move
 * on and end; later tests call SilentAudioBackend and AudioClip directly. A source asks the
 * engine's audio backend for a voice, engine steps advance the playback clock, and activeVoices()
 * shows whether a voice was given back. Clips are built with a known length, so the expected times
 * follow from length, pitch and stepped time. The sources use whatever backend a new Engine starts
 * with, except where a test replaces it.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SilentAudioBackend.h"
#include "platform/World.h"

namespace velorun {
namespace {

constexpr int kRate = 1000;
constexpr float kFrame = 0.01f;

// The length is the sample count over the rate: 0.5 s at 1000 samples a second gives 500 samples.
std::shared_ptr<const AudioClip> clipOfSeconds(float seconds) {
    return std::make_shared<AudioClip>(
        "tone", kRate, std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.5f));
}

void stepFor(Engine& engine, float seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, a float quotient just under a whole
    // number, such as 29.999, would lose a frame.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
}

struct PitchCase {
    float pitch;
    float stillPlayingAt;  // seconds of frame time
    float stoppedAt;
};

class AudioSourcePitch : public ::testing::TestWithParam<PitchCase> {};

// A one-second clip lasts 1 / pitch seconds, on a device or not.
TEST_P(AudioSourcePitch, NonLoopingClipEndsAfterLengthOverPitch) {
    const PitchCase c = GetParam();
    Engine engine;
    auto& source = engine.world().createObject("Speaker").addComponent<AudioSource>();
    source.setClip(clipOfSeconds(1.0f));
    source.setPitch(c.pitch);
    source.play();
    stepFor(engine, c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying());
    // The playback clock counts seconds of the clip, not of the game: after 0.6 s at pitch 1.5 it
    // stands at 0.9.
    EXPECT_NEAR(source.playbackTime(), c.stillPlayingAt * c.pitch, 0.02f);
    stepFor(engine, c.stoppedAt - c.stillPlayingAt);
    EXPECT_FALSE(source.isPlaying());
    // A clip that runs out gives its voice back without a call to stop().
    EXPECT_EQ(engine.audio().activeVoices(), 0);
}

// Each pair of times brackets 1 / pitch: 0.667 s for pitch 1.5 lies between 0.6 and 0.7, and 2 s
// for pitch 0.5 between 1.9 and 2.1.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitch,
                         ::testing::Values(PitchCase{1.0f, 0.95f, 1.05f},
                                           PitchCase{1.5f, 0.6f, 0.7f},
                                           PitchCase{0.5f, 1.9f, 2.1f}));

TEST(AudioSource, LoopingClipKeepsPlayingAndWraps) {
    Engine engine;
    auto& source = engine.world().createObject("Wheel").addComponent<AudioSource>();
    source.setClip(clipOfSeconds(0.5f));
    source.setLoop(true);
    source.play();
    // 1.2 s is two full turns of the 0.5 s clip plus 0.2 s, and the clock reports only the
    // remainder.
    stepFor(engine, 1.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.playbackTime(), 0.2f, 0.02f);
}

TEST(AudioSource, SoundRunsOnWhileTheGameIsPaused) {
    Engine engine;
    auto& source = engine.world().createObject("Speaker").addComponent<AudioSource>();
    source.setClip(clipOfSeconds(0.5f));
    source.play();
    // Scaled time would advance by only 0.00006 s over the 0.6 s stepped here, so the clip can end
    // only if voices run on unscaled frame time.
    engine.time().setTimeScale(0.0001f);
    stepFor(engine, 0.6f);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, PauseHoldsTheClockAndPlayRestarts) {
    Engine engine;
    auto& source = engine.world().createObject("Speaker").addComponent<AudioSource>();
    source.setClip(clipOfSeconds(1.0f));
    source.play();
    stepFor(engine, 0.3f);
    source.pause();
    // Longer than the whole clip, so a clock that kept running would have ended it. A paused
    // source reports isPlaying() as false but keeps its position.
    stepFor(engine, 2.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_NEAR(source.playbackTime(), 0.3f, 0.02f);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    // play() on a source that is already playing starts it from 0 again, whereas unPause() goes on
    // from where it stood.
    source.play();
    EXPECT_FLOAT_EQ(source.playbackTime(), 0.0f);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(engine.audio().activeVoices(), 0);
}

TEST(AudioSource, SettingsAreClampedAndReachThePlayingVoice) {
    Engine engine;
    auto& source = engine.world().createObject("Speaker").addComponent<AudioSource>();
    source.setClip(clipOfSeconds(1.0f));
    source.play();
    // Both setters are called while the voice is running, to show that changes reach it and not
    // only the next play().
    source.setPitch(-2.0f);
    source.setVolume(7.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    // The rolling sound sits at pitch 0 before the start: it must not run out.
    stepFor(engine, 3.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.playbackTime(), 0.0f);
    source.setPitch(2.0f);
    // From position 0, 0.4 s at pitch 2 covers 0.8 s of the clip, short of its end at 1 s.
    stepFor(engine, 0.4f);
    EXPECT_NEAR(source.playbackTime(), 0.8f, 0.02f);
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheSceneIsBuilt) {
    Engine engine;
    World& world = engine.world();
    // Between beginBuild() and endBuild() components are added but not yet started, so a source
    // that plays on awake stays silent until the whole scene exists.
    world.beginBuild();
    auto& object = world.createObject("Crowd");
    auto& source = object.addComponent<AudioSource>(clipOfSeconds(1.0f));
    auto& quiet = object.addComponent<AudioSource>(clipOfSeconds(1.0f), false);
    EXPECT_FALSE(source.isPlaying());
    world.endBuild();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());
}

TEST(AudioSource, DisablingOrDestroyingStopsEverythingItPlays) {
    Engine engine;
    World& world = engine.world();
    auto& object = world.createObject("Rider");
    auto& source = object.addComponent<AudioSource>(clipOfSeconds(5.0f));
    source.playOneShot(clipOfSeconds(5.0f));
    // One voice comes from the source starting by itself when added, the other from the one-shot.
    // Disabling has to end both.
    EXPECT_EQ(engine.audio().activeVoices(), 2);
    object.setActive(false);
    EXPECT_EQ(engine.audio().activeVoices(), 0);
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());  // playOnAwake again
    source.playOneShot(clipOfSeconds(5.0f));
    world.destroy(object);
    // The count is read after a step, so destroy() need not take effect at once.
    engine.step(kFrame);
    EXPECT_EQ(engine.audio().activeVoices(), 0);
}

TEST(AudioSource, ACopyOfAPlayingSourceHasItsOwnVoice) {
    Engine engine;
    World& world = engine.world();
    auto& original = world.createObject("Template");
    auto& source = original.addComponent<AudioSource>(clipOfSeconds(5.0f), false);
    source.setPitch(1.5f);
    source.play();
    // The copy takes over settings such as the pitch, but neither the playing state nor the voice.
    // If it shared the voice, stopping the copy would silence the original.
    auto& copy = *world.instantiate(original).getComponent<AudioSource>();
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
    copy.play();
    copy.stop();
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSource, InactiveSourceRefusesToPlayWithAnErrorLine) {
    Engine engine;
    auto& object = engine.world().createObject("Off");
    auto& source = object.addComponent<AudioSource>();
    source.setClip(clipOfSeconds(1.0f));
    object.setActive(false);
    Log::Capture capture;
    source.play();
    // Each refused call logs its own error, and this one gets a single line although its clip is
    // null as well.
    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(capture.errorCount(), 2u);
}

TEST(AudioSource, ReplacedBackendForgetsOldVoices) {
    Engine engine;
    auto& source = engine.world().createObject("Speaker").addComponent<AudioSource>();
    source.setClip(clipOfSeconds(1.0f));
    source.play();
    engine.setAudio(std::make_unique<SilentAudioBackend>());
    auto& other = engine.world().createObject("Other").addComponent<AudioSource>();
    other.setClip(clipOfSeconds(1.0f));
    // The new backend might give this voice the same id that the first source got from the old
    // one. The source must therefore drop its id, or its stop() below could end the wrong sound.
    other.play();
    EXPECT_FALSE(source.isPlaying());
    source.stop();
    EXPECT_TRUE(other.isPlaying());
}

TEST(SilentAudioBackend, OldestOneShotIsStolenWhenEveryVoiceIsBusy) {
    SilentAudioBackend backend;
    const auto clip = clipOfSeconds(1.0f);
    std::vector<VoiceId> shots;
    for (int i = 0; i < AudioBackend::kMaxVoices; ++i) {
        backend.update(0.001f);  // start order differs
        shots.push_back(backend.play(clip, {}, VoiceKind::OneShot, 1));
    }
    // With every voice taken by a one-shot, the new one replaces the shot that started first, and
    // the total stays at the limit.
    const VoiceId extra = backend.play(clip, {}, VoiceKind::OneShot, 1);
    ASSERT_NE(extra, kNoVoice);
    EXPECT_FALSE(backend.isPlaying(shots.front()));
    EXPECT_TRUE(backend.isPlaying(shots[1]));
    EXPECT_TRUE(backend.isPlaying(extra));
    EXPECT_EQ(backend.activeVoices(), AudioBackend::kMaxVoices);
}

TEST(SilentAudioBackend, SourceVoicesAreNeverStolen) {
    SilentAudioBackend backend;
    const auto clip = clipOfSeconds(1.0f);
    for (int i = 0; i < AudioBackend::kMaxVoices; ++i) {
        ASSERT_NE(backend.play(clip, {}, VoiceKind::Source, static_cast<std::uint64_t>(i)),
                  kNoVoice);
    }
    // A one-shot may only take the place of another one-shot. When sources hold every voice it is
    // refused with kNoVoice.
    EXPECT_EQ(backend.play(clip, {}, VoiceKind::OneShot, 99), kNoVoice);
    EXPECT_EQ(backend.play(std::make_shared<AudioClip>(), {}, VoiceKind::Source, 99), kNoVoice);
}

TEST(SilentAudioBackend, MasterVolumeIsClamped) {
    SilentAudioBackend backend;
    backend.setMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(backend.masterVolume(), 1.0f);
    backend.setMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(backend.masterVolume(), 0.0f);
}

TEST(AudioClip, BadDataGivesASafeClip) {
    Log::Capture capture;
    const AudioClip badRate("broken", 0, std::vector<float>(100, 0.5f));
    EXPECT_TRUE(badRate.empty());
    EXPECT_FLOAT_EQ(badRate.length(), 0.0f);
    EXPECT_EQ(capture.errorCount(), 1u);

    // Samples are clamped to -1..1 and NaN becomes 0, so 2 is stored as 1 and -3 as -1.
    const AudioClip wild("wild", 8000, {2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(wild.samples(), (std::vector<float>{1.0f, -1.0f, 0.0f}));

    const std::int16_t pcm[] = {16384, -32768};
    const AudioClip fromPcm = AudioClip::fromPcm16("pcm", 8000, pcm);
    // 16-bit samples are divided by 32768: 16384 gives 0.5 and -32768 gives exactly -1.
    EXPECT_EQ(fromPcm.samples(), (std::vector<float>{0.5f, -1.0f}));
    EXPECT_FLOAT_EQ(fromPcm.length(), 2.0f / 8000.0f);
}

}  // namespace
}  // namespace velorun
