#pragma once
// The engine's standard subsystems, installed the same way by the game and by tests.

namespace engine {

class Engine;

struct SubsystemOptions {
    /// No window: rendering keeps its state without drawing, audio may run silent.
    bool headless = true;
    /// Headless, but frames must be drawable offscreen (a screenshot was asked for).
    bool offscreen_frames = false;
};

/// Adds the standard subsystems to `engine`, in the order they take their turns in a frame.
void install_subsystems(Engine& engine, const SubsystemOptions& options);

// One per module, called by install_subsystems in this order.
void install_input(Engine& engine, const SubsystemOptions& options);
void install_ui(Engine& engine, const SubsystemOptions& options);
void install_physics(Engine& engine, const SubsystemOptions& options);
void install_render(Engine& engine, const SubsystemOptions& options);
void install_audio(Engine& engine, const SubsystemOptions& options);
void install_services(Engine& engine, const SubsystemOptions& options);

}  // namespace engine
