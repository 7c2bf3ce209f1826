#pragma once
// A surfaceless EGL display and OpenGL 3.3 core context on Mesa: drawing with no window and no
// display server. All drawing goes into framebuffer objects.

#include <memory>

namespace engine::gl {

class EglContext {
public:
    /// A new context, or null (with a warning line saying why) when none can be made.
    static std::unique_ptr<EglContext> create();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    /// Makes the context current on this thread (another engine's context may have been).
    bool make_current();

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::gl
