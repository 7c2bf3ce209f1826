/*
 * Turns GLSL text into a linked program and sends uniform values to it only when they change.
 * build() compiles both stages and links them, or logs the driver's message and returns null. The
 * set() overloads go through changed(), which compares a value with the last one stored for its
 * location. The program must be current when set() is called: glUniform writes to the current
 * program, while the stored copy is this object's.
 */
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
    // At least one character, so an empty log still gives a buffer. A reported length counts the
    // closing zero, which stays in the text.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text;
}

GLuint compile(std::string_view name, GLenum stage, std::initializer_list<const char*> parts) {
    // OpenGL joins the parts in order and #version has to come before other code, so the parts
    // must not bring their own.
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
    // Both stages are compiled before this test, so errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // An attached shader is only marked for deletion and goes when the program does.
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
    // A name the linked program does not use gives -1, which is cached too; changed() then drops
    // values set to it.
    const GLint at = glGetUniformLocation(id_, name);
    locations_.emplace(name, at);
    return at;
}

}  // namespace engine::gl

namespace engine::gl {

bool Program::changed(GLint at, const void* values, std::size_t floats) {
    if (at < 0) return false;
    const auto i = static_cast<std::size_t>(at);
    if (i >= shadows_.size()) shadows_.resize(i + 1);
    Shadow& s = shadows_[i];
    const std::size_t bytes = floats * sizeof(float);
    // Bits are compared, so an int passes as one 4-byte float, and 0.0 after -0.0 is sent. A
    // different count, such as 3 vectors after 4, is also a change.
    if (s.floats == floats && std::memcmp(s.values.data(), values, bytes) == 0) return false;
    s.floats = floats;
    std::memcpy(s.values.data(), values, bytes);
    return true;
}

void Program::set(GLint at, int v) {
    if (changed(at, &v, 1)) glUniform1i(at, v);
}

void Program::set(GLint at, float v) {
    if (changed(at, &v, 1)) glUniform1f(at, v);
}

void Program::set(GLint at, const Vec2& v) {
    if (changed(at, &v, 2)) glUniform2fv(at, 1, &v.x);
}

void Program::set(GLint at, const Vec3& v) {
    if (changed(at, &v, 3)) glUniform3fv(at, 1, &v.x);
}

void Program::set(GLint at, const Vec4& v) {
    if (changed(at, &v, 4)) glUniform4fv(at, 1, &v.x);
}

void Program::set(GLint at, const Mat3& m) {
    if (changed(at, &m[0][0], 9)) glUniformMatrix3fv(at, 1, GL_FALSE, &m[0][0]);
}

void Program::set(GLint at, const Mat4& m) {
    if (changed(at, &m[0][0], 16)) glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]);
}

void Program::set(GLint at, const Vec2* v, int count) {
    if (count > 0 && count <= 4 && changed(at, v, 2 * static_cast<std::size_t>(count)))
        glUniform2fv(at, count, &v[0].x);
}

// More than four vectors are dropped without a call. Four Vec4 make 16 floats, as many as a Mat4,
// the largest value changed() is given here.
void Program::set(GLint at, const Vec4* v, int count) {
    if (count > 0 && count <= 4 && changed(at, v, 4 * static_cast<std::size_t>(count)))
        glUniform4fv(at, count, &v[0].x);
}

}  // namespace engine::gl
