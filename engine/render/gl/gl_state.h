#pragma once
// The OpenGL state the backend sets, remembered so that a call that would not change anything
// is not made: on the software rasteriser every state call costs driver work, and a frame of a
// few hundred draws set the same few switches again for each one. reset() forgets it all, for
// a context that others may have touched since (a window's).

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

namespace engine::gl {

class GlState {
public:
    /// Forgets what is set: the next call of each kind is made.
    void reset();

    /// GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST or GL_POLYGON_OFFSET_FILL.
    void set(GLenum capability, bool on);
    void depth_mask(bool on);
    void depth_func(GLenum func);
    void blend_func(GLenum source, GLenum destination);
    void front_face(GLenum mode);
    void cull_face(GLenum mode);
    void polygon_offset(float factor, float units);
    void viewport(GLint x, GLint y, GLint width, GLint height);
    void scissor(GLint x, GLint y, GLint width, GLint height);
    void clear_color(float r, float g, float b, float a);
    void use_program(GLuint program);
    void bind_vertex_array(GLuint vao);
    /// Binds `texture` to `unit` (making it the active unit when a call is needed).
    void bind_texture(int unit, GLuint texture);
    void active_texture(int unit);
    /// Textures or vertex arrays were deleted: their names may come back for new objects.
    void forget_textures() { texture_known_.fill(false); }
    void forget_vertex_array() { vao_known_ = false; }

private:
    static constexpr int kCapabilities = 5;
    static constexpr int kUnits = 4;
    static int slot(GLenum capability);

    // -1 unknown, else 0 or 1.
    std::array<int, kCapabilities> capabilities_{-1, -1, -1, -1, -1};
    int depth_mask_ = -1;
    GLenum depth_func_ = 0;
    std::array<GLenum, 2> blend_{};
    bool blend_known_ = false;
    GLenum front_face_ = 0;
    GLenum cull_face_ = 0;
    std::array<float, 2> offset_{};
    bool offset_known_ = false;
    std::array<GLint, 4> viewport_{};
    bool viewport_known_ = false;
    std::array<GLint, 4> scissor_{};
    bool scissor_known_ = false;
    std::array<float, 4> clear_{};
    bool clear_known_ = false;
    GLuint program_ = 0;
    bool program_known_ = false;
    GLuint vao_ = 0;
    bool vao_known_ = false;
    std::array<GLuint, kUnits> textures_{};
    std::array<bool, kUnits> texture_known_{};
    int active_unit_ = -1;
};

}  // namespace engine::gl
