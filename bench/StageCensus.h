#pragma once

#include <string>
#include <vector>

namespace velorun {
class Resources;
}

namespace velorun::bench {

// Who is on the road in each level of the shipped level file, to pick the heaviest race.
class StageCensus {
  public:
    struct Stage {
        int level = 0;
        int riders = 0;  // rivals and peloton riders
        int cars = 0;
        std::string type;
        int load() const { return riders + cars; }
    };

    static constexpr int kFirstStage = 1;
    static constexpr int kLastStage = 22;
    static constexpr int kEndless = 100;
    static constexpr int kSurvival = 101;

    // Empty when the level file cannot be read.
    static std::vector<Stage> read(const Resources& resources);
    // The stage with the most riders and cars (the later one on a tie); level 0 when none.
    static Stage heaviest(const std::vector<Stage>& stages);
};

}  // namespace velorun::bench
