#pragma once

#include <cstdint>
#include <memory>

#include "platform/AudioBackend.h"
#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace velorun {

// Plays a clip on the engine's sound backend, with its own pitch, volume and loop flag, and
// fires one-shot clips. Stops everything it plays when disabled or destroyed; a copy of a
// playing source starts silent (and plays on enable when playOnAwake is set).
class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, bool playOnAwake = true);
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void setClip(std::shared_ptr<const AudioClip> clip);

    // Pitch in [0, 3] scales speed and frequency; volume in [0, 1].
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch);
    float volume() const { return settings_.volume; }
    void setVolume(float volume);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    bool mute() const { return settings_.mute; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start of the clip, restarting it when it plays already.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; 0 when nothing plays.
    float playbackTime() const;

    // The clip once, over whatever this source plays, at its pitch and volume x volumeScale.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;

  private:
    AudioBackend& backend() const;
    // Groups this source's voices in the backend.
    std::uint64_t ownerKey() const;
    // The voice, or kNoVoice when it was started on a backend that has since been replaced.
    VoiceId liveVoice() const;
    void pushSettings();

    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    bool playOnAwake_ = true;
    VoiceId voice_ = kNoVoice;
    const AudioBackend* voiceBackend_ = nullptr;
};

}  // namespace velorun
