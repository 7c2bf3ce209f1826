// The window driver on SDL's offscreen video driver: a real SDL window and OpenGL context
// with no display, so the window path (events, frames, the copy to the window, F12) runs here.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/command_line.h"
#include "engine/app/driver.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render/gl_driver_pin.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/scene_kit.h"

namespace {

using namespace engine;

std::unique_ptr<Driver> offscreen_window() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return make_window_driver();
}

void push_key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void push_window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&e);
}

// Counts the window events subsystems are given.
class EventCounter : public Subsystem {
public:
    int events = 0;
    void on_platform_event(const void* e) override {
        if (e) ++events;
    }
};

TEST(WindowDriver, RunsFramesIntoTheWindowAndHandlesItsKeys) {
    auto driver = offscreen_window();  // outlives the engine: it owns the GL context
    ASSERT_NE(driver, nullptr) << "SDL's offscreen driver should give an OpenGL window";
    test::keep_gl_drivers_loaded();
    test::RenderFixture f(Renderer::Output::Window, 640, 400);
    auto& counter = f.h().engine().add_subsystem(std::make_unique<EventCounter>());
    f.h().build([] {
        RenderSettings& s = RenderSettings::current();
        s.sky_top_color = s.sky_horizon_color = s.ground_color = {0.1f, 0.6f, 0.3f, 1};
        s.sun_size = 0;
        test::camera({0, 0, -3}, {0, 0, 0});
    });
    AppOptions options;
    options.frames = 4;
    options.width = 320;
    options.height = 240;
    push_key(SDLK_F12);
    push_window(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_EQ(driver->run(f.h().engine(), options), 0);

    EXPECT_EQ(f.renderer().frames_drawn(), 4) << "a window draws every frame";
    EXPECT_EQ(Screen::width(), 320) << "the screen is the window's drawable size";
    EXPECT_EQ(Screen::height(), 240);
    EXPECT_FALSE(f.h().engine().settings().focused);
    EXPECT_GE(counter.events, 2) << "every window event reaches the subsystems";
    FrameImage image;
    ASSERT_TRUE(f.renderer().read_pixels(image));
    EXPECT_LT(test::color_distance(image.pixel(160, 120), {0.1f, 0.6f, 0.3f, 1}), 0.01f);

    const auto shots = f.h().data_dir() / "screenshots";
    ASSERT_TRUE(std::filesystem::exists(shots));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), {}), 1)
        << "F12 wrote one picture";

    // Closing the window ends the run before its frame limit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    options.frames = 100;
    ASSERT_EQ(driver->run(f.h().engine(), options), 0);
    EXPECT_EQ(f.renderer().frames_drawn(), 4);
    EXPECT_TRUE(Application::quit_requested());
}

}  // namespace
