/*
 * Opens the real sound device unless the run is headless, and falls back to a silent backend so
 * that the caller gets an object, not null, either way.
 */
#include "platform/audio/AudioBackends.h"

#include <string>

#include "platform/Log.h"
#include "platform/SilentAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"

namespace velorun {

std::unique_ptr<AudioBackend> AudioBackends::create(bool headless) {
    if (headless) return std::make_unique<SilentAudioBackend>();
    std::string whyNot;
    if (auto openAl = OpenAlAudioBackend::open(whyNot)) {
        Log::info("sound on device '{}'", openAl->deviceName());
        return openAl;
    }
    Log::info("sound is off: {}", whyNot);
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace velorun
