#pragma once

#include "platform/AudioBackend.h"
#include "platform/audio/VoicePool.h"

namespace velorun {

// For headless runs and machines without a sound device. Mixes nothing but keeps each
// voice's clock, so game code that waits for a sound to end behaves as with a device.
class SilentAudioBackend : public AudioBackend {
  public:
    SilentAudioBackend() : voices_(kMaxVoices) {}

    void setMasterVolume(float volume) override;
    float masterVolume() const override { return volume_ * gainProduct(); }

    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                 VoiceKind kind, std::uint64_t owner, float offsetSeconds = 0.0f) override;
    void configure(VoiceId voice, const VoiceSettings& settings) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override;
    void stopOwner(std::uint64_t owner) override;

    bool isPlaying(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;
    float playbackTime(VoiceId voice) const override;
    int activeVoices() const override { return voices_.activeCount(); }

    void update(float frameSeconds) override;

  private:
    VoicePool voices_;
    float volume_ = 1.0f;
};

}  // namespace velorun
