/*
 * Plays voices without producing sound by advancing a clock for each one. play claims a pool slot,
 * update moves its time by frame time and pitch, and a voice that reaches the end of its clip
 * wraps or gives its slot back. Calls that take a voice id look it up first, so an id the pool no
 * longer finds is ignored or answers false or zero.
 */
#include "platform/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace velorun {

void SilentAudioBackend::setMasterVolume(float volume) {
    // Clamping would let NaN through, hence the finite test first; NaN and infinity both mute.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

VoiceId SilentAudioBackend::play(std::shared_ptr<const AudioClip> clip,
                                 const VoiceSettings& settings, VoiceKind kind, std::uint64_t owner,
                                 float offsetSeconds) {
    // A missing or empty clip takes no slot and returns the same id as a full pool.
    if (!clip || clip->empty()) return kNoVoice;
    const VoicePool::Slot slot = voices_.acquire();
    if (slot.index < 0) return kNoVoice;
    return voices_.start(slot.index, std::move(clip), settings, kind, owner, offsetSeconds);
}

void SilentAudioBackend::configure(VoiceId voice, const VoiceSettings& settings) {
    if (const int i = voices_.find(voice); i >= 0)
        voices_.voice(i).settings = VoicePool::sanitized(settings);
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (const int i = voices_.find(voice); i >= 0) voices_.voice(i).paused = paused;
}

void SilentAudioBackend::stop(VoiceId voice) {
    if (const int i = voices_.find(voice); i >= 0) voices_.release(i);
}

void SilentAudioBackend::stopOwner(std::uint64_t owner) {
    // Scans the whole pool because one owner may hold several voices.
    for (int i = 0; i < voices_.capacity(); ++i) {
        if (voices_.voice(i).active && voices_.voice(i).owner == owner) voices_.release(i);
    }
}

// A paused voice keeps its slot but does not count as playing; once released, a voice is neither
// playing nor paused.
bool SilentAudioBackend::isPlaying(VoiceId voice) const {
    const int i = voices_.find(voice);
    return i >= 0 && !voices_.voice(i).paused;
}

bool SilentAudioBackend::isPaused(VoiceId voice) const {
    const int i = voices_.find(voice);
    return i >= 0 && voices_.voice(i).paused;
}

float SilentAudioBackend::playbackTime(VoiceId voice) const {
    const int i = voices_.find(voice);
    return i >= 0 ? voices_.voice(i).time : 0.0f;
}

void SilentAudioBackend::update(float frameSeconds) {
    for (int i = 0; i < voices_.capacity(); ++i) {
        VoicePool::Voice& v = voices_.voice(i);
        if (!v.active || v.paused) continue;
        const float length = v.clip->length();
        v.time += frameSeconds * v.settings.pitch;
        if (v.time < length) continue;
        if (v.settings.loop && length > 0.0f) {
            // Keeps the overshoot so loops stay in time: 2.3 s into a 2 s clip becomes 0.3 s. The
            // length test above avoids a remainder by zero.
            v.time = std::fmod(v.time, length);
        } else {
            voices_.release(i);
        }
    }
}

}  // namespace velorun
