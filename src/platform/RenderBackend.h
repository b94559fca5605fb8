#pragma once

#include <cstddef>

#include "platform/render/GraphicsQuality.h"

namespace velorun {

class World;

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    std::size_t meshBytes = 0;  // vertex and index data sent to the GPU
};

// Draws a world; the headless run has none.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render(World& world) = 0;
    virtual FrameStats lastFrameStats() const = 0;
    // Auto picks a level for the device; the next frame draws with it.
    virtual void setQuality(GraphicsQuality::Level) {}
    virtual GraphicsQuality::Level quality() const { return GraphicsQuality::Level::High; }
};

}  // namespace velorun
