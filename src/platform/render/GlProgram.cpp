/*
 * Turns GLSL source into a linked program, and guesses from the driver's renderer string whether
 * drawing runs on the processor. Build compiles the vertex stage, then the fragment stage, then
 * links, stopping at the first failure with the driver's log in the caller's error string. All of
 * it needs a current GL context, the destructor included once a program has been built.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace platform {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length and reports 0 for no log, so one zeroed byte is
    // the least that still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, const char* source, const std::string& defines, std::string* log) {
    GLuint shader = glCreateShader(type);
    std::string text = source;
    if (!defines.empty()) {
        const size_t line = text.find('\n');
        // GLSL wants #version ahead of any other code, so the defines follow the first newline:
        // after "#version 330\n" (newline at index 12) they go in at 13.
        text.insert(line == std::string::npos ? text.size() : line + 1, defines);
    }
    const char* chars = text.c_str();
    glShaderSource(shader, 1, &chars, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      std::string* error, const std::string& defines) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, &log);
    if (!vs) {
        if (error) *error = "shader '" + name + "': vertex stage does not compile: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, &log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = "shader '" + name + "': fragment stage does not compile: " + log;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only flagged for deletion; they go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        glDeleteProgram(program);
        if (error) *error = "shader '" + name + "': does not link: " + text.data();
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves it
    // usable.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

bool SoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer", "swrast"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace platform
