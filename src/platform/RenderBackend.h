#pragma once

namespace velorun {

class World;

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

// Draws a world; the headless run has none.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render(World& world) = 0;
    virtual FrameStats lastFrameStats() const = 0;
};

}  // namespace velorun
