#pragma once

namespace velorun {

// How Rigidbody::addForce reads its vector.
enum class ForceMode {
    Force,          // newtons, spread over the next physics step
    Acceleration,   // metres per second squared over the next step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange  // metres per second, at once, whatever the mass
};

}  // namespace velorun
