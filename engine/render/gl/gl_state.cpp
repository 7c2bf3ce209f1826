/*
 * Filters OpenGL state calls: a setter compares the wanted value with the copy held here and calls
 * the driver only when they differ or the copy is unknown. Unknown is marked by a value no caller
 * would ask for (-1, or 0 for enums such as the depth function) where one exists, and by a
 * separate known flag where zero is a legal request. The copies hold only while state changes go
 * through this class or are followed by reset() or a forget call.
 */
#include "engine/render/gl/gl_state.h"

namespace engine::gl {

namespace {

// Whether `value` differs from what the context is known to hold; if so it holds it from now on.
template <class T>
bool changes(bool& known, T& held, const T& value) {
    if (known && held == value) return false;
    held = value;
    known = true;
    return true;
}

}  // namespace

void GlState::reset() { *this = GlState{}; }

int GlState::slot(GLenum capability) {
    switch (capability) {
        case GL_BLEND: return 0;
        case GL_DEPTH_TEST: return 1;
        case GL_CULL_FACE: return 2;
        case GL_SCISSOR_TEST: return 3;
        case GL_POLYGON_OFFSET_FILL: return 4;
        default: return -1;
    }
}

// The stored -1 equals neither 0 nor 1, so the first call after a reset goes through. A capability
// without a slot is passed on each time.
void GlState::set(GLenum capability, bool on) {
    const int i = slot(capability);
    if (i >= 0) {
        if (capabilities_[static_cast<std::size_t>(i)] == (on ? 1 : 0)) return;
        capabilities_[static_cast<std::size_t>(i)] = on ? 1 : 0;
    }
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void GlState::depth_mask(bool on) {
    if (depth_mask_ == (on ? 1 : 0)) return;
    depth_mask_ = on ? 1 : 0;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::depth_func(GLenum func) {
    if (depth_func_ == func) return;
    depth_func_ = func;
    glDepthFunc(func);
}

// GL_ZERO is 0, so a zeroed pair is a legal request and blend_known_ has to tell it from an
// unknown one.
void GlState::blend_func(GLenum source, GLenum destination) {
    if (!changes(blend_known_, blend_, {source, destination})) return;
    glBlendFunc(source, destination);
}

void GlState::front_face(GLenum mode) {
    if (front_face_ == mode) return;
    front_face_ = mode;
    glFrontFace(mode);
}

void GlState::cull_face(GLenum mode) {
    if (cull_face_ == mode) return;
    cull_face_ = mode;
    glCullFace(mode);
}

void GlState::polygon_offset(float factor, float units) {
    if (!changes(offset_known_, offset_, {factor, units})) return;
    glPolygonOffset(factor, units);
}

void GlState::viewport(GLint x, GLint y, GLint width, GLint height) {
    if (!changes(viewport_known_, viewport_, {x, y, width, height})) return;
    glViewport(x, y, width, height);
}

void GlState::scissor(GLint x, GLint y, GLint width, GLint height) {
    if (!changes(scissor_known_, scissor_, {x, y, width, height})) return;
    glScissor(x, y, width, height);
}

void GlState::clear_color(float r, float g, float b, float a) {
    if (!changes(clear_known_, clear_, {r, g, b, a})) return;
    glClearColor(r, g, b, a);
}

void GlState::use_program(GLuint program) {
    if (!changes(program_known_, program_, program)) return;
    glUseProgram(program);
}

void GlState::bind_vertex_array(GLuint vao) {
    if (!changes(vao_known_, vao_, vao)) return;
    glBindVertexArray(vao);
}

void GlState::active_texture(int unit) {
    if (active_unit_ == unit) return;
    active_unit_ = unit;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
}

void GlState::bind_texture(int unit, GLuint texture) {
    const bool tracked = unit >= 0 && unit < kUnits;
    const auto u = static_cast<std::size_t>(unit);
    // Returning here leaves the active unit as it was, so code that goes on to change the texture
    // itself must call active_texture(unit) first. A unit from 4 up is bound anew on every call.
    if (tracked && texture_known_[u] && textures_[u] == texture) return;
    active_texture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (!tracked) return;
    textures_[u] = texture;
    texture_known_[u] = true;
}

}  // namespace engine::gl
