#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/RenderBackend.h"
#include "platform/render/GlProgram.h"

namespace velorun {

class GlTextureCache;
class UiDrawList;

// Draws a UiDrawList over whatever is in the bound framebuffer: one draw per
// batch, alpha blended, no depth.
class GlUiPainter {
  public:
    // False (with the reason) when the program does not build.
    bool init(std::string& error);
    GlUiPainter() = default;
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;
    ~GlUiPainter();

    void draw(const UiDrawList& list, glm::ivec2 targetSize, GlTextureCache& textures,
              FrameStats& stats);

  private:
    void upload(const UiDrawList& list);

    GlProgram program_;
    GLint targetSizeLocation_ = -1;
    GLint textureLocation_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
};

}  // namespace velorun
