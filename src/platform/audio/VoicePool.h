#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioBackend.h"

namespace velorun {

// The bookkeeping every backend shares: a fixed number of voice slots, ids with generations,
// owners, and stealing the oldest one-shot when all slots are busy.
class VoicePool {
  public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        VoiceKind kind = VoiceKind::Source;
        std::uint64_t owner = 0;
        std::uint64_t startOrder = 0;
        std::uint32_t generation = 0;
        float time = 0.0f;  // seconds into the clip, kept by backends that mix nothing
        bool active = false;
        bool paused = false;
    };

    struct Slot {
        int index = -1;       // -1: nothing free and nothing to steal
        bool stolen = false;  // the slot held a one-shot that the backend must silence first
    };

    static constexpr float kMaxPitch = 3.0f;

    explicit VoicePool(int capacity);

    // Pitch in [0, kMaxPitch], volume in [0, 1], anything not finite as 0.
    static VoiceSettings sanitized(const VoiceSettings& settings);

    int capacity() const { return static_cast<int>(voices_.size()); }
    int activeCount() const;

    // A free slot, else the oldest one-shot's slot. Source voices are never stolen.
    Slot acquire() const;
    // Fills a slot from acquire and returns its new id.
    VoiceId start(int index, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                  VoiceKind kind, std::uint64_t owner, float offsetSeconds);
    void release(int index);

    // The slot of a live voice, or -1 for an id that is gone or was never issued.
    int find(VoiceId id) const;
    Voice& voice(int index) { return voices_[static_cast<std::size_t>(index)]; }
    const Voice& voice(int index) const { return voices_[static_cast<std::size_t>(index)]; }

  private:
    std::vector<Voice> voices_;
    std::uint64_t nextStartOrder_ = 1;
};

}  // namespace velorun
