#pragma once

#include <memory>

#include "platform/AudioBackend.h"

namespace velorun {

// Picks the sound backend for a run.
class AudioBackends {
  public:
    // Silent when headless; otherwise OpenAL on the default device, or silent with one
    // information line when there is no device to open.
    static std::unique_ptr<AudioBackend> create(bool headless);
};

}  // namespace velorun
