#pragma once

namespace velorun {

// The per-scene physics simulation as the frame loop sees it: one fixed step,
// after which contacts and trigger entries are delivered.
class PhysicsBackend {
  public:
    virtual ~PhysicsBackend() = default;
    virtual void step(float fixedDeltaTime) = 0;
};

}  // namespace velorun
