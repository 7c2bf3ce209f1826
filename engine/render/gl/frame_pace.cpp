#include "engine/render/gl/frame_pace.h"

namespace engine::gl {
namespace {

// A frame that has not finished after this long is waited for no more (a lost device, say).
constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;

}  // namespace

FramePace::~FramePace() {
    if (last_) glDeleteSync(last_);
}

void FramePace::end_frame() {
    if (last_) {
        glClientWaitSync(last_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        glDeleteSync(last_);
    }
    last_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace engine::gl
