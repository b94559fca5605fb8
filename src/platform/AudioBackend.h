#pragma once

namespace velorun {

// The sound device as the game's audio sources reach it.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // Once per frame, after the game has updated its sources.
    virtual void update() {}
};

}  // namespace velorun
