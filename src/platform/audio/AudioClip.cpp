/*
 * Turns raw samples into a clip that holds either finite values in [-1, 1] with a usable rate, or
 * no samples and rate 0.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace velorun {

namespace {
// Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so 16-bit input stays in
// range.
constexpr float kPcm16Scale = 1.0f / 32768.0f;
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ < kMinSampleRate || sampleRate_ > kMaxSampleRate) {
        Log::error("sound '{}' has an unusable sample rate {}; it stays silent", name_,
                   sampleRate_);
        sampleRate_ = 0;
        samples_.clear();
        return;
    }
    // Finiteness is tested first because clamping would let NaN through and turn infinity into
    // full volume.
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

AudioClip AudioClip::fromPcm16(std::string name, int sampleRate,
                               std::span<const std::int16_t> samples) {
    std::vector<float> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) * kPcm16Scale; });
    return AudioClip(std::move(name), sampleRate, std::move(converted));
}

float AudioClip::length() const {
    // A default or rejected clip has rate 0, and 0 / 0 would give NaN.
    if (sampleRate_ <= 0) return 0.0f;
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

}  // namespace velorun
