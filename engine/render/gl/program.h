#pragma once
// A linked GLSL program. Sources are joined after a "#version 330 core" line; a compile or
// link failure is an error line with the driver's log.
//
// Uniforms are set through set(), which remembers each location's last value and skips the
// call when it would not change it: most of a draw's uniforms (material switches, lights, fog)
// repeat from the draw before.

#include <epoxy/gl.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/mathf.h"

namespace engine::gl {

class Program {
public:
    /// Compiles and links; null when either stage fails.
    static std::unique_ptr<Program> build(std::string_view name,
                                          std::initializer_list<const char*> vertex,
                                          std::initializer_list<const char*> fragment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    /// The location of uniform `name` (-1 when the program does not use it). Look it up once
    /// and keep it: this goes through a map.
    GLint uniform(const char* name);

    // Setters for the program in use; a location of -1 is ignored.
    void set(GLint at, int v);
    void set(GLint at, float v);
    void set(GLint at, const Vec2& v);
    void set(GLint at, const Vec3& v);
    void set(GLint at, const Vec4& v);
    void set(GLint at, const Mat3& m);
    void set(GLint at, const Mat4& m);
    /// Arrays of up to four vectors.
    void set(GLint at, const Vec2* v, int count);
    void set(GLint at, const Vec4* v, int count);

private:
    explicit Program(GLuint id) : id_(id) {}
    // True when the `floats` values at `at` differ from the last ones set (and remembers them).
    bool changed(GLint at, const void* values, std::size_t floats);

    struct Shadow {
        std::size_t floats = 0;
        std::array<float, 16> values{};
    };
    GLuint id_;
    std::unordered_map<std::string, GLint> locations_;
    std::vector<Shadow> shadows_;
};

}  // namespace engine::gl
