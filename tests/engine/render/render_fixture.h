#pragma once
// An engine with the renderer alone (no content, no other subsystems), drawing offscreen or
// through the null backend, at a small screen size so image checks stay quick.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/application.h"
#include "engine/render/renderer.h"
#include "tests/support/harness.h"

namespace test {

class RenderFixture {
public:
    explicit RenderFixture(engine::Renderer::Output output = engine::Renderer::Output::Offscreen,
                           int width = 320, int height = 200)
        : harness_(bare()) {
        engine::Screen::set_size(width, height);
        renderer_ = &harness_.engine().add_subsystem(std::make_unique<engine::Renderer>(output));
    }

    Harness& h() { return harness_; }
    engine::Renderer& renderer() { return *renderer_; }

    /// Runs one frame and reads back what it drew.
    engine::FrameImage frame() {
        harness_.frames(1);
        engine::FrameImage image;
        EXPECT_TRUE(renderer_->read_pixels(image)) << "offscreen drawing is not available";
        return image;
    }

private:
    Harness harness_;
    engine::Renderer* renderer_;
};

/// Components 0..255 of a colour, for readable failure messages.
inline std::string rgb(const engine::Vec4& c) {
    return engine::cat("(", int(c.r * 255 + 0.5f), ", ", int(c.g * 255 + 0.5f), ", ",
                       int(c.b * 255 + 0.5f), ")");
}

/// Largest difference between the colour channels of a and b.
inline float color_distance(const engine::Vec4& a, const engine::Vec4& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace test
