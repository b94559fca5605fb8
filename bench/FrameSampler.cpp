/*
 * Brackets each frame between begin() and end(), keeps its time and heap allocation count, and
 * works out percentiles and averages on request.
 */
#include "FrameSampler.h"

#include <algorithm>
#include <cmath>

#include "AllocationCounter.h"

namespace velorun::bench {

void FrameSampler::begin() {
    allocationsAtStart_ = AllocationCounter::count();
    start_ = Clock::now();
}

void FrameSampler::end() {
    // The clock stops first and push_back comes last, so neither the counter read nor the
    // sampler's own storage is charged to the frame.
    const auto stop = Clock::now();
    const std::uint64_t made = AllocationCounter::count() - allocationsAtStart_;
    allocations_ += made;
    if (made > 0) ++allocatingFrames_;
    samples_.push_back(std::chrono::duration<double, std::milli>(stop - start_).count());
}

double FrameSampler::percentileMs(double p) const {
    if (samples_.empty()) return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // The rank may fall between two samples: with four and p 0.5 it is 1.5, giving the mean of the
    // middle two.
    const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = rank - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * t;
}

double FrameSampler::allocationsPerFrame() const {
    return samples_.empty()
               ? 0.0
               : static_cast<double>(allocations_) / static_cast<double>(samples_.size());
}

}  // namespace velorun::bench
