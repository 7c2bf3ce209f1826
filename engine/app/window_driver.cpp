// The window driver: an SDL2 window with an OpenGL 3.3 core context, driven by the wall
// clock. Each frame, in this order: window events go to every subsystem (the input module
// turns them into input) and to the driver's own keys; the engine runs one frame, which draws
// into the renderer's framebuffer and copies it to the window; the window swaps; a screenshot
// asked for with F12 is written; the driver waits out the rest of the frame when a target frame
// rate is set (with vertical sync the swap may already have waited).
//
// The screen size is the drawable's real size, read every frame: a window manager may or may
// not honour a resize or a full-screen request, and may do it frames later, so no request is
// trusted to have happened. `--seconds` counts the run's clock, the engine's clock that the
// driver feeds (here from the wall clock), which runs on in slow motion and while the game is
// paused, as the headless driver's virtual clock does.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "engine/app/command_line.h"
#include "engine/app/driver.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Dust Drift";
constexpr double kFirstFrame = 1.0 / 60.0;

class WindowDriver final : public Driver {
public:
    WindowDriver(SDL_Window* window, SDL_GLContext context, Uint32 subsystems)
        : window_(window), context_(context), subsystems_(subsystems) {}
    ~WindowDriver() override {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(subsystems_);
    }

    int run(Engine& engine, const AppOptions& options) override {
        if (!open(engine, options)) return 1;
        const auto start = Clock::now();
        auto last = start;
        deadline_ = last;
        for (long long frame = 0;; ++frame) {
            if (options.frames >= 0 && frame >= options.frames) break;
            if (options.seconds >= 0 && engine.time().real_time >= options.seconds - 1e-9) break;
            pump_events(engine);
            if (Application::quit_requested()) break;
            apply_vsync();
            sync_size();
            const auto now = Clock::now();
            const double dt =
                frame == 0 ? kFirstFrame : std::chrono::duration<double>(now - last).count();
            last = now;
            engine.frame(dt);
            SDL_GL_SwapWindow(window_);
            if (screenshot_asked_) write_screenshot(engine);
            pace();
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        log::debug(cat("window: ", engine.time().frame_count, " frames in ", wall, " s, ", waited_,
                       " s of it waiting for the frame rate"));
        return 0;
    }

private:
    bool open(Engine& engine, const AppOptions& options) {
        SDL_SetWindowSize(window_, options.width, options.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(window_);
        if (options.fullscreen) set_full_screen(true);
        SDL_GL_MakeCurrent(window_, context_);
        sync_size();
        install_device_hooks();
        auto* renderer = engine.subsystem<Renderer>();
        if (renderer && !renderer->attach_window_context()) {
            log::error("the window's OpenGL context cannot draw (OpenGL 3.3 core is needed)");
            return false;
        }
        return true;
    }

    // With a window the device can rumble the gamepads and share through the clipboard.
    static void install_device_hooks() {
        PlatformHooks hooks;
        hooks.rumble = [](float strength, int milliseconds) {
            if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
            bool any = false;
            const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (!SDL_IsGameController(i)) continue;
                if (SDL_GameController* pad =
                        SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
                    any = SDL_GameControllerRumble(pad, level, level,
                                                   static_cast<Uint32>(milliseconds)) == 0 ||
                          any;
            }
            return any;
        };
        hooks.set_clipboard = [](const std::string& text) {
            return SDL_SetClipboardText(text.c_str()) == 0;
        };
        Device::set_platform_hooks(std::move(hooks));
    }

    // The screen is the drawable area in pixels (larger than the window on high-DPI displays).
    void sync_size() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w <= 0 || h <= 0 || (w == Screen::width() && h == Screen::height())) return;
        Screen::set_size(w, h);
        log::debug(cat("drawing ", w, "x", h));
    }

    void apply_vsync() {
        const int wanted = Application::vsync() > 0 ? 1 : 0;
        if (wanted == vsync_) return;
        vsync_ = wanted;
        SDL_GL_SetSwapInterval(wanted);
    }

    // Full screen is a borderless window over the whole display the window is on; back in a
    // window it takes the size and place it had. The driver moves and sizes the window itself,
    // which a window manager honours and which needs none: asking the system for full screen
    // without a window manager changes nothing on the screen while the window reports the
    // display's size, and the picture comes out cropped.
    void set_full_screen(bool on) {
        if (on == full_screen_) return;
        if (on) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_Rect display{};
            const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
            if (SDL_GetDisplayBounds(index, &display) != 0) {
                log::warning(cat("full screen: no display bounds: ", SDL_GetError()));
                return;
            }
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        full_screen_ = on;
        SDL_RaiseWindow(window_);
    }

    void pump_events(Engine& engine) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            for (Subsystem* s : engine.subsystems()) s->on_platform_event(&e);
            handle(engine, e);
        }
    }

    void handle(Engine& engine, const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Application::quit(); break;
            case SDL_WINDOWEVENT: handle_window(engine, e.window); break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F12) screenshot_asked_ = true;
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    set_full_screen(!full_screen_);
                break;
            default: break;
        }
    }

    void handle_window(Engine& engine, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: sync_size(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: engine.settings().focused = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: engine.settings().focused = false; break;
            case SDL_WINDOWEVENT_CLOSE: Application::quit(); break;
            default: break;
        }
    }

    void write_screenshot(Engine& engine) {
        screenshot_asked_ = false;
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        const auto file = Application::data_dir() / "screenshots" /
                          (std::string("dustdrift-") + stamp + "-" +
                           std::to_string(engine.time().frame_count) + ".png");
        for (Subsystem* s : engine.subsystems())
            if (s->save_screenshot(file)) return;
        log::warning("F12: nothing could write a screenshot");
    }

    // Waits for the next frame's turn at the target frame rate (no wait without a target).
    // The turns are a fixed beat, so short waits do not add up to a slower rate. A frame that
    // ends late, or just short of its turn (as one does whose swap waited for the display's
    // refresh), takes its turn now and moves the beat there: rushing the frames after a late
    // one would stutter, and waiting past the refresh would make the next swap miss its own
    // and halve the rate.
    void pace() {
        const int fps = Application::target_frame_rate();
        if (fps <= 0) return;
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto now = Clock::now();
        deadline_ += period;
        if (deadline_ - now < period / 8) {
            deadline_ = now;
            return;
        }
        waited_ += std::chrono::duration<double>(deadline_ - now).count();
        std::this_thread::sleep_until(deadline_);
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    Uint32 subsystems_;
    int vsync_ = -1;
    bool screenshot_asked_ = false;
    Clock::time_point deadline_{};
    double waited_ = 0;
    SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before full screen
    bool full_screen_ = false;
};

// Video and events always; game controllers when this machine has the support for them.
Uint32 init_sdl() {
    const Uint32 with_pads = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(with_pads) == 0) return with_pads;
    const Uint32 plain = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(plain) == 0) return plain;
    return 0;
}

}  // namespace

std::unique_ptr<Driver> make_window_driver() {
    const Uint32 subsystems = init_sdl();
    if (!subsystems) {
        log::info(cat("no window: ", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer; the window's only receives the copy.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(
        kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        log::info(cat("no OpenGL 3.3 window: ", SDL_GetError()));
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    return std::make_unique<WindowDriver>(window, context, subsystems);
}

}  // namespace engine
