#include "platform/SilentAudioBackend.h"

#include <algorithm>

namespace velorun {

void SilentAudioBackend::setMasterVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace velorun
