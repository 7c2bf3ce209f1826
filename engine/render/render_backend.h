#pragma once
// What draws a built frame. The null backend draws nothing; the OpenGL backend (gl/) draws
// into its own framebuffer, offscreen or for a window.

#include <memory>

#include "engine/render/frame.h"
#include "engine/render/frame_image.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// False for the null backend.
    virtual bool draws() const = 0;
    /// Draws `frame` into the backend's framebuffer.
    virtual void draw(const FrameData& frame) = 0;
    /// Copies the drawn framebuffer to the window's (window backends only).
    virtual void present_to_window(int width, int height) {
        (void)width;
        (void)height;
    }
    /// Reads the last drawn frame back; false when nothing was drawn.
    virtual bool read_pixels(FrameImage& out) = 0;
};

/// Keeps nothing beyond what the renderer keeps and draws nothing.
class NullBackend final : public RenderBackend {
public:
    bool draws() const override { return false; }
    void draw(const FrameData&) override {}
    bool read_pixels(FrameImage&) override { return false; }
};

/// OpenGL 3.3 into a framebuffer object, in a surfaceless EGL context of its own; null (with a
/// warning line) when no such context can be made here.
std::unique_ptr<RenderBackend> make_offscreen_backend();
/// OpenGL 3.3 in the context current on this thread (the window's); null when there is none.
std::unique_ptr<RenderBackend> make_window_backend();

}  // namespace engine
