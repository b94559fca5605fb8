#pragma once

#include <cstdint>
#include <string>

namespace velorun {
class RenderBackend;
}

namespace velorun::bench {

// A race recorded while the stage's best run rides along as a ghost, as the game runs it:
// the first ride of the prologue wins it and leaves the best run, the second is recorded
// with that ghost and its gap read-out, and its racing frames are counted.
class ReplayBench {
  public:
    static constexpr int kLevel = 1;
    static constexpr float kFinishLimitSeconds = 200.0f;
    static constexpr float kAfterFinishSeconds = 2.0f;

    struct Result {
        std::uint64_t allocations = 0;
        std::uint64_t viaNew = 0;  // of them by operator new (the game's and the renderer's own)
        std::uint64_t allocatingFrames = 0;
        std::uint64_t frames = 0;
        bool ghost = false;
        std::string why;  // empty when the races ran
    };

    // With a renderer the counted frames are also drawn (the ghost among them).
    static Result recordWithGhost(int timedFrames, float settleSeconds, float startLimitSeconds,
                                  RenderBackend* renderer = nullptr);
    // The same stage ridden without recorder or ghost, for the drawn frames' own allocations.
    static Result plainRace(int timedFrames, float settleSeconds, float startLimitSeconds,
                            RenderBackend* renderer);
};

}  // namespace velorun::bench
