#include "engine/render/gl/gl_state.h"

namespace engine::gl {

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

void GlState::blend_func(GLenum source, GLenum destination) {
    if (blend_known_ && blend_[0] == source && blend_[1] == destination) return;
    blend_ = {source, destination};
    blend_known_ = true;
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
    if (offset_known_ && offset_[0] == factor && offset_[1] == units) return;
    offset_ = {factor, units};
    offset_known_ = true;
    glPolygonOffset(factor, units);
}

void GlState::viewport(GLint x, GLint y, GLint width, GLint height) {
    const std::array<GLint, 4> v{x, y, width, height};
    if (viewport_known_ && viewport_ == v) return;
    viewport_ = v;
    viewport_known_ = true;
    glViewport(x, y, width, height);
}

void GlState::scissor(GLint x, GLint y, GLint width, GLint height) {
    const std::array<GLint, 4> v{x, y, width, height};
    if (scissor_known_ && scissor_ == v) return;
    scissor_ = v;
    scissor_known_ = true;
    glScissor(x, y, width, height);
}

void GlState::clear_color(float r, float g, float b, float a) {
    const std::array<float, 4> c{r, g, b, a};
    if (clear_known_ && clear_ == c) return;
    clear_ = c;
    clear_known_ = true;
    glClearColor(r, g, b, a);
}

void GlState::use_program(GLuint program) {
    if (program_known_ && program_ == program) return;
    program_ = program;
    program_known_ = true;
    glUseProgram(program);
}

void GlState::bind_vertex_array(GLuint vao) {
    if (vao_known_ && vao_ == vao) return;
    vao_ = vao;
    vao_known_ = true;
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
    if (tracked && texture_known_[u] && textures_[u] == texture) return;
    active_texture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (!tracked) return;
    textures_[u] = texture;
    texture_known_[u] = true;
}

}  // namespace engine::gl
