#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioGains.h"

namespace velorun {

class AudioClip;

// One playing sound. Slot index and generation are packed into the id, so a finished voice
// whose slot was reused never answers for the old id. kNoVoice is "nothing playing".
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// How a voice sounds; sent again whenever its source changes.
struct VoiceSettings {
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
};

// Source voices belong to an AudioSource's own clip; one-shots are fire-and-forget and are
// the ones stolen when every voice is busy.
enum class VoiceKind { Source, OneShot };

// The sound device as the game's audio sources reach it.
class AudioBackend {
  public:
    static constexpr int kMaxVoices = 32;

    virtual ~AudioBackend() = default;

    // 0 silences everything, including voices started later. What is heard (and what
    // masterVolume reports) is this volume times every named gain.
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;

    // Named volume switches (each settings toggle owns one); see AudioGains.
    void setGain(std::string_view name, float gain) {
        if (gains_.set(name, gain)) gainsChanged();
    }
    float gain(std::string_view name) const { return gains_.get(name); }

    // Starts `clip` at `offsetSeconds`. `owner` groups the voices of one source so they can
    // be stopped together. kNoVoice for an empty clip or when no voice can be had.
    virtual VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                         VoiceKind kind, std::uint64_t owner, float offsetSeconds = 0.0f) = 0;
    virtual void configure(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopOwner(std::uint64_t owner) = 0;

    // Playing and not paused.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual bool isPaused(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is gone.
    virtual float playbackTime(VoiceId voice) const = 0;
    virtual int activeVoices() const = 0;

    // Once per frame, after the game has updated its sources, with the frame's unscaled
    // time: sound keeps playing at its own pace whatever the time scale.
    virtual void update(float frameSeconds) { (void)frameSeconds; }

  protected:
    float gainProduct() const { return gains_.product(); }
    // The product of the gains changed: a device applies the heard volume again.
    virtual void gainsChanged() {}

  private:
    AudioGains gains_;
};

}  // namespace velorun
