#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velorun {

// A mono sound held in memory as float samples in [-1, 1].
class AudioClip {
  public:
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 192000;

    AudioClip() = default;
    // A rate outside [kMinSampleRate, kMaxSampleRate] gives an empty clip and an error line;
    // samples are clamped to [-1, 1] and anything not finite becomes 0.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    static AudioClip fromPcm16(std::string name, int sampleRate,
                               std::span<const std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    bool empty() const { return samples_.empty(); }
    // Seconds at pitch 1.
    float length() const;

  private:
    std::string name_;
    int sampleRate_ = 0;
    std::vector<float> samples_;
};

}  // namespace velorun
