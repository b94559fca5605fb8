/*
 * Tracks which voice slots are busy and turns them into ids that go stale. A backend calls acquire
 * to choose a slot, silences it if it is busy, then calls start to fill it and get an id. Later
 * calls pass that id to find, which rejects it once the slot is released or reused.
 */
#include "platform/audio/VoicePool.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace velorun {

namespace {
constexpr int kGenerationBits = 32;

VoiceId makeId(int index, std::uint32_t generation) {
    // +1 keeps slot 0 generation 0 away from kNoVoice.
    return ((static_cast<VoiceId>(index) + 1) << kGenerationBits) | generation;
}

float clampedOrZero(float value, float high) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, high) : 0.0f;
}
}  // namespace

VoiceSettings VoicePool::sanitized(const VoiceSettings& settings) {
    VoiceSettings s = settings;
    s.pitch = clampedOrZero(s.pitch, kMaxPitch);
    s.volume = clampedOrZero(s.volume, 1.0f);
    return s;
}

VoicePool::VoicePool(int capacity) : voices_(static_cast<std::size_t>(std::max(capacity, 1))) {}

int VoicePool::activeCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// Reserves nothing: the slot stays as it was until start fills it. With all slots busy and
// one-shots of startOrder 4 and 9, the one with 4 is chosen.
VoicePool::Slot VoicePool::acquire() const {
    int oldestOneShot = -1;
    for (int i = 0; i < capacity(); ++i) {
        const Voice& v = voice(i);
        if (!v.active) return {i, false};
        if (v.kind == VoiceKind::OneShot &&
            (oldestOneShot < 0 || v.startOrder < voice(oldestOneShot).startOrder)) {
            oldestOneShot = i;
        }
    }
    return {oldestOneShot, oldestOneShot >= 0};
}

VoiceId VoicePool::start(int index, std::shared_ptr<const AudioClip> clip,
                         const VoiceSettings& settings, VoiceKind kind, std::uint64_t owner,
                         float offsetSeconds) {
    Voice& v = voice(index);
    v.clip = std::move(clip);
    v.settings = sanitized(settings);
    v.kind = kind;
    v.owner = owner;
    v.startOrder = nextStartOrder_++;
    // Makes ids from the slot's earlier use fail in find.
    ++v.generation;
    v.time = std::clamp(offsetSeconds, 0.0f, v.clip ? v.clip->length() : 0.0f);
    v.active = true;
    v.paused = false;
    return makeId(index, v.generation);
}

void VoicePool::release(int index) {
    Voice& v = voice(index);
    v.active = false;
    v.paused = false;
    // The generation stays for the next start to raise; dropping the clip lets its memory go.
    v.clip.reset();
}

int VoicePool::find(VoiceId id) const {
    if (id == kNoVoice) return -1;
    const auto slot = static_cast<std::int64_t>(id >> kGenerationBits) - 1;
    const auto generation = static_cast<std::uint32_t>(id);
    if (slot < 0 || slot >= capacity()) return -1;
    const Voice& v = voice(static_cast<int>(slot));
    // The active test is needed because a released slot still has its last generation.
    return v.active && v.generation == generation ? static_cast<int>(slot) : -1;
}

}  // namespace velorun
