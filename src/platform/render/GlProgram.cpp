/*
 * Turns GLSL source into a linked program and hands back the driver's log when a stage fails. Each
 * shader goes through compile, which returns 0 on failure, and build links the pair. The stored id
 * is replaced only after a successful link, so a failed rebuild leaves the earlier program usable.
 * A GL context must be current throughout.
 */
#include "platform/render/GlProgram.h"

#include <vector>

#include "platform/render/GlShaderSources.h"

namespace velorun {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null. A length of 0 still gives one zero byte, so
    // log.data() is a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// The same source compiles under either API with the current context's prelude.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {GlShaderSources::prelude(epoxy_is_desktop_gl()), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error =
        (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Only marks the shaders: GL keeps them while they are attached and frees them with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + programLog(program);
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations taken from the old program do not carry over to the new one.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace velorun
