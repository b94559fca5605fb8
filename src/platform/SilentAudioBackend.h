#pragma once

#include "platform/AudioBackend.h"

namespace velorun {

// For headless runs and machines without a sound device.
class SilentAudioBackend : public AudioBackend {
  public:
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return volume_; }

  private:
    float volume_ = 1.0f;
};

}  // namespace velorun
