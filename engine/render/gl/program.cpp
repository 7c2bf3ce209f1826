#include "engine/render/gl/program.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text;
}

GLuint compile(std::string_view name, GLenum stage, std::initializer_list<const char*> parts) {
    std::vector<const char*> sources{"#version 330 core\n"};
    sources.insert(sources.end(), parts.begin(), parts.end());
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log::error(cat("shader \"", name, "\" (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   ") does not compile: ", info_log(shader, false)));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<Program> Program::build(std::string_view name,
                                        std::initializer_list<const char*> vertex,
                                        std::initializer_list<const char*> fragment) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log::error(cat("shader \"", name, "\" does not link: ", info_log(id, true)));
        glDeleteProgram(id);
        return nullptr;
    }
    return std::unique_ptr<Program>(new Program(id));
}

Program::~Program() { glDeleteProgram(id_); }

GLint Program::uniform(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint at = glGetUniformLocation(id_, name);
    locations_.emplace(name, at);
    return at;
}

}  // namespace engine::gl
