#pragma once
// One frame in flight for drawing that never swaps. Offscreen nothing presents a frame, so a
// driver is never made to wait and runs ahead: it keeps every queued frame and the buffer
// storage each one names, and a run that draws every frame offscreen grows without end (by
// hundreds of kilobytes a frame on a software driver). Each frame waits for the one before it,
// as a swap would.

#include <epoxy/gl.h>

namespace engine::gl {

class FramePace {
public:
    FramePace() = default;
    ~FramePace();
    FramePace(const FramePace&) = delete;
    FramePace& operator=(const FramePace&) = delete;

    /// Called once the frame's commands are issued, in the context that drew it.
    void end_frame();

private:
    GLsync last_ = nullptr;
};

}  // namespace engine::gl
