#pragma once
// A linked GLSL program. Sources are joined after a "#version 330 core" line; a compile or
// link failure is an error line with the driver's log.

#include <epoxy/gl.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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

    void use() const { glUseProgram(id_); }
    /// The location of uniform `name` (-1 when the program does not use it).
    GLint uniform(const char* name);

private:
    explicit Program(GLuint id) : id_(id) {}
    GLuint id_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
