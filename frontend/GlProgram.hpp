#pragma once
// A linked OpenGL shader program from vertex and fragment source.
#include <string>

#include "frontend/GlApi.hpp"

namespace frontend {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace frontend
