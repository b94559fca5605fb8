#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace velorun::bench {

// Times a run of frames one by one and counts the heap allocations made in them; the
// median of single frames shrugs off the odd frame a busy machine steals.
class FrameSampler {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameSampler(std::size_t frames) { samples_.reserve(frames); }

    void begin();
    void end();

    std::size_t frames() const { return samples_.size(); }
    double medianMs() const { return percentileMs(kMedian); }
    double percentileMs(double p) const;
    double allocationsPerFrame() const;
    std::uint64_t allocations() const { return allocations_; }
    // Frames in which anything was allocated.
    std::size_t allocatingFrames() const { return allocatingFrames_; }

    static constexpr double kMedian = 0.5;

  private:
    std::vector<double> samples_;  // milliseconds
    Clock::time_point start_{};
    std::uint64_t allocationsAtStart_ = 0;
    std::uint64_t allocations_ = 0;
    std::size_t allocatingFrames_ = 0;
};

}  // namespace velorun::bench
