/*
 * Keeps named gains in a fixed array and caches their product, so that reading the combined volume
 * costs no loop.
 */
#include "platform/audio/AudioGains.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace velorun {

bool AudioGains::set(std::string_view name, float gain) {
    gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    Slot* slot = nullptr;
    for (std::size_t i = 0; i < used_; ++i) {
        if (slots_[i].name == name) slot = &slots_[i];
    }
    if (!slot) {
        if (used_ == kMaxGains) {
            Log::error("audio: no room for the volume switch '{}'; it is ignored", name);
            return false;
        }
        slot = &slots_[used_++];
        slot->name = std::string(name);
    }
    // A new name set to 1 returns false here but keeps its slot, as a fresh slot already has gain
    // 1.
    if (slot->gain == gain) return false;
    slot->gain = gain;
    // Rebuilt from all slots, since an old gain of 0 could not be divided out.
    product_ = 1.0f;
    for (std::size_t i = 0; i < used_; ++i) product_ *= slots_[i].gain;
    return true;
}

float AudioGains::get(std::string_view name) const {
    for (std::size_t i = 0; i < used_; ++i) {
        if (slots_[i].name == name) return slots_[i].gain;
    }
    return 1.0f;
}

}  // namespace velorun
