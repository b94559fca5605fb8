#pragma once

#include <string>

namespace velorun {

// An optional zone of a race scene, switched on by a level's "ActiveZone": a stretch of one
// road (waypoints `from` to `to`) lined with something.
struct RaceZone {
    enum class Kind { Water, Crowd, Cones };

    int number = 0;  // 1-based, as the level file counts them
    int slot = 0;
    int from = 0;
    int to = 0;
    Kind kind = Kind::Crowd;
};

}  // namespace velorun
