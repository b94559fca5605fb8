#pragma once

namespace velorun {

// The rider's controls as his update reads them, once a frame: the on-screen controls'
// flags, the keys beside them and the device tilt.
struct RiderInput {
    bool pressed = false;  // the accelerate zone
    bool upKey = false;
    bool leftPressed = false;
    bool leftKey = false;
    bool rightPressed = false;
    bool rightKey = false;
    bool braking = false;
    float tilt = 0.0f;  // sideways acceleration in g
};

}  // namespace velorun
