#pragma once
// A linked GLSL program. Internal to the renderer: this header pulls in the GL declarations.
#include <epoxy/gl.h>

#include <string>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure `error` names the program and holds the driver's log.
    /// `defines` (e.g. "#define SHADOW_TAPS 4\n") goes in after each source's #version line, so
    /// one source makes variants that carry only the code they use.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string* error, const std::string& defines = "");
    void Use() const { glUseProgram(id_); }
    /// Location of a uniform, -1 when the compiler removed it (setting -1 is a no-op in GL).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
};

/// Whether the current context draws on the processor (Mesa's llvmpipe and the like), judged
/// from the renderer's name.
bool SoftwareRenderer();

}  // namespace platform
