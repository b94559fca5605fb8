#pragma once

#include <epoxy/gl.h>

#include <string>

namespace velorun {

// A linked GLSL program; the renderer looks its uniform locations up once.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False with the compiler's or linker's log in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
};

}  // namespace velorun
