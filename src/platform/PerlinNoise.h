#pragma once

namespace velorun {

// Classic two-dimensional gradient (Perlin) noise on a fixed permutation: the same point always
// gives the same value, values lie in [0, 1] (0.5 on every integer lattice point) and change
// smoothly. The pattern repeats every 256 units.
class PerlinNoise {
  public:
    static float sample(float x, float y);
};

}  // namespace velorun
