/*
 * Drives one main voice, plus one-shots, on the engine's current backend. The main voice is
 * remembered as an id together with the backend that issued it, and calls on it go through
 * liveVoice, so an id from a replaced backend is ignored. Setters store their value first, then
 * push it to the voice if there is one.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/VoicePool.h"

namespace velorun {

namespace {
constexpr int kHandleIndexShift = 32;
}

AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip, bool playOnAwake)
    : clip_(std::move(clip)), playOnAwake_(playOnAwake) {}

// voice_ and voiceBackend_ keep their defaults, so the copy cannot stop or change the original's
// voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      settings_(other.settings_),
      playOnAwake_(other.playOnAwake_) {}

AudioBackend& AudioSource::backend() const {
    return engine().audio();
}

std::uint64_t AudioSource::ownerKey() const {
    const Handle h = handle();
    // Widened before the shift, as moving a 32-bit value by 32 is undefined. Index 2 with
    // generation 5 gives 0x200000005.
    return (static_cast<std::uint64_t>(h.index) << kHandleIndexShift) | h.generation;
}

VoiceId AudioSource::liveVoice() const {
    // The stored pointer is only compared, not followed, because the backend it names may be gone.
    return voiceBackend_ == &backend() ? voice_ : kNoVoice;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setPitch(float pitch) {
    settings_.pitch = pitch;
    pushSettings();
}

void AudioSource::setVolume(float volume) {
    settings_.volume = volume;
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    pushSettings();
}

void AudioSource::setMute(bool mute) {
    settings_.mute = mute;
    pushSettings();
}

void AudioSource::pushSettings() {
    // Cleaned even when nothing plays, so the getters report what will be used: setPitch(5) reads
    // back as 3.
    settings_ = VoicePool::sanitized(settings_);
    if (const VoiceId v = liveVoice(); v != kNoVoice) backend().configure(v, settings_);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::error("sound source on '{}' is inactive and cannot play", gameObject().name());
        return;
    }
    // Must come before voice_ is overwritten, or the old voice would play on with no id left to
    // stop it.
    stop();
    if (!clip_) return;
    voice_ = backend().play(clip_, settings_, VoiceKind::Source, ownerKey());
    voiceBackend_ = &backend();
}

void AudioSource::stop() {
    if (const VoiceId v = liveVoice(); v != kNoVoice) backend().stop(v);
    voice_ = kNoVoice;
    voiceBackend_ = nullptr;
}

void AudioSource::pause() {
    if (const VoiceId v = liveVoice(); v != kNoVoice) backend().setPaused(v, true);
}

void AudioSource::unPause() {
    if (const VoiceId v = liveVoice(); v != kNoVoice) backend().setPaused(v, false);
}

bool AudioSource::isPlaying() const {
    const VoiceId v = liveVoice();
    return v != kNoVoice && backend().isPlaying(v);
}

bool AudioSource::isPaused() const {
    const VoiceId v = liveVoice();
    return v != kNoVoice && backend().isPaused(v);
}

float AudioSource::playbackTime() const {
    const VoiceId v = liveVoice();
    return v != kNoVoice ? backend().playbackTime(v) : 0.0f;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::error("sound source on '{}' was asked to play a missing sound", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::error("sound source on '{}' is inactive and cannot play", gameObject().name());
        return;
    }
    // The settings are copied and the returned id is dropped, so later setter calls do not reach a
    // one-shot already started.
    VoiceSettings oneShot = settings_;
    oneShot.loop = false;
    oneShot.volume = settings_.volume * volumeScale;
    backend().play(std::move(clip), oneShot, VoiceKind::OneShot, ownerKey());
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    stop();
    // One-shots have no id here, so the owner key is the only way to end them.
    backend().stopOwner(ownerKey());
}

}  // namespace velorun
