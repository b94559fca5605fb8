/*
 * Copies a UI draw list into one vertex and one index buffer and draws it batch by batch with a
 * single shader. init must succeed first: it records the vertex layout in a vertex array, and draw
 * does nothing without one. Each draw sets the GL state it needs, uploads the whole list, then
 * binds each batch's texture through the texture cache. Afterwards depth writes are on and
 * blending is off, while the depth test and face culling stay disabled for whatever draws next.
 */
#include "platform/render/GlUiPainter.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/GlShaderSources.h"
#include "platform/render/GlTextureCache.h"
#include "platform/ui/UiDrawList.h"

namespace velorun {

namespace {

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };
constexpr int kTextureUnit = 0;

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
void* offsetPointer(std::size_t offset) {
    return reinterpret_cast<void*>(offset);
}

}  // namespace

bool GlUiPainter::init(std::string& error) {
    if (!program_.build(GlShaderSources::kUiVertex, GlShaderSources::kUiFragment, error)) {
        error = "UI shader: " + error;
        return false;
    }
    targetSizeLocation_ = program_.uniform("uTargetSize");
    textureLocation_ = program_.uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array must be bound before the rest: it remembers the index buffer, and each
    // glVertexAttribPointer call stores the vertex buffer bound at that moment.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    using V = UiDrawList::Vertex;
    const auto stride = static_cast<GLsizei>(sizeof(V));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          offsetPointer(offsetof(V, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetPointer(offsetof(V, uv)));
    glEnableVertexAttribArray(kColor);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offsetPointer(offsetof(V, color)));
    glBindVertexArray(0);
    return true;
}

GlUiPainter::~GlUiPainter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

// Expects the vertex array and vertex buffer to be bound. Capacities count elements, not bytes:
// 300 vertices against room for 200 allocate 600, and later lists of up to 600 fit without a new
// allocation.
void GlUiPainter::upload(const UiDrawList& list) {
    using V = UiDrawList::Vertex;
    const std::size_t vertices = list.vertices().size();
    const std::size_t indices = list.indices().size();
    // Buffers only grow, so a steady interface re-uses their storage.
    if (vertices > vertexCapacity_) {
        vertexCapacity_ = vertices * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(V)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (indices > indexCapacity_) {
        indexCapacity_ = indices * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexCapacity_ * sizeof(std::uint32_t)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices * sizeof(V)),
                    list.vertices().data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(indices * sizeof(std::uint32_t)),
                    list.indices().data());
}

void GlUiPainter::draw(const UiDrawList& list, glm::ivec2 targetSize, GlTextureCache& textures,
                       FrameStats& stats) {
    if (list.batches().empty() || list.indices().empty() || !vao_) return;
    // An index past the last vertex would read outside the buffer: skip the list.
    const auto& idx = list.indices();
    // The early return above ensures there is an index to look at. A list with indices but no
    // vertices is rejected here too, since even index 0 is out of range.
    if (*std::max_element(idx.begin(), idx.end()) >= list.vertices().size()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.25 = 0.75.
    // With the colour factors it would stay at 0.5, making the target more transparent than it
    // should be.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(targetSizeLocation_, float(targetSize.x), float(targetSize.y));
    glUniform1i(textureLocation_, kTextureUnit);
    glBindVertexArray(vao_);
    // The vertex array does not restore this binding, and upload writes through it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    upload(list);
    const auto indexTotal = static_cast<std::uint32_t>(list.indices().size());
    for (const UiDrawList::Batch& batch : list.batches()) {
        // A batch that runs past the end is skipped whole and the rest still draw: with 12
        // indices, one starting at 9 with 6 more would end at 15.
        if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > indexTotal) continue;
        textures.bind(batch.texture, kTextureUnit);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       offsetPointer(batch.firstIndex * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.indexCount / 3);
    }
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace velorun
