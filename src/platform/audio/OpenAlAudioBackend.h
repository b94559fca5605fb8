#pragma once

#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/audio/VoicePool.h"

namespace velorun {

// Sound through OpenAL Soft on the default device: one AL source per voice, one AL buffer
// per clip (uploaded the first time the clip plays), the master volume as listener gain.
class OpenAlAudioBackend : public AudioBackend {
  public:
    // nullptr, with the reason in `whyNot`, when no device or context can be had.
    static std::unique_ptr<OpenAlAudioBackend> open(std::string& whyNot);

    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;
    ~OpenAlAudioBackend() override;

    const std::string& deviceName() const { return deviceName_; }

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

  protected:
    void gainsChanged() override;

  private:
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned int buffer = 0;  // 0: the upload failed, the clip stays silent
    };

    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, std::vector<unsigned int> sources);

    unsigned int bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void releaseExpiredBuffers();
    void apply(int index);
    void silence(int index);
    int sourceState(int index) const;

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::vector<unsigned int> sources_;
    VoicePool voices_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    float volume_ = 1.0f;
};

}  // namespace velorun
