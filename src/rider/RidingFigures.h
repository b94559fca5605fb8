#pragma once

namespace velorun {

// The riding figures of a bike: its base values by bike index, raised by the
// upgrade levels bought in the garage.
class RidingFigures {
  public:
    struct Base {
        float speed;
        float acceleration;
        float turnRate;
    };
    struct Figures {
        float topSpeed;
        float accelRate;
        float rotationSpeed;
    };
    struct Upgrades {
        int speed = 0;
        int accel = 0;
        int turn = 0;
    };

    static constexpr float kSpeedPerLevel = 0.25f;
    static constexpr float kAccelPerLevel = 0.1f;
    static constexpr float kTurnPerLevel = 0.65f;

    // Bike indices are 0-based; an index past the catalogue (or below it) gets
    // the weak fallback bike rather than a read outside the table.
    static Base base(int bikeIndex);
    static Figures figures(int bikeIndex, Upgrades levels);
};

}  // namespace velorun
