#pragma once
// Drivers run the engine's frames: the window driver against the wall clock with a window, the
// headless driver on a virtual clock of fixed 1/60 s frames as fast as the machine allows.

#include <memory>

namespace engine {

class Engine;
struct AppOptions;

class Driver {
public:
    virtual ~Driver() = default;
    /// Runs frames until the game quits or the options' frame or time limit is reached;
    /// returns the exit status.
    virtual int run(Engine& engine, const AppOptions& options) = 0;
};

/// The headless driver.
std::unique_ptr<Driver> make_headless_driver();
/// The window driver, or null when no window can be opened here.
std::unique_ptr<Driver> make_window_driver();

}  // namespace engine
