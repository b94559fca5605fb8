#pragma once

namespace velorun {
class World;
}

namespace velorun::bench {

// Switches on every pooled object the race's spawners (obstacles, flag-men, extra riders,
// power-ups, coins) hold, so a frame is timed with the pools at their fullest. Spawners
// without pools yet leave the counts at zero.
class PoolFiller {
  public:
    struct Fill {
        int pooled = 0;      // objects in the pools
        int wereActive = 0;  // on the road before filling
        int spawners = 0;    // spawner components found
    };

    static Fill fill(World& world);
};

}  // namespace velorun::bench
