#pragma once
// The engine: one world of nodes, its clock, schedulers, scenes, assets, saved progress and the
// subsystems (physics, rendering, audio, UI, input, services) that plug into its frame.
//
// One frame, in this order:
//   1. the clock advances; the main-thread queue is drained;
//   2. subsystems begin the frame (input sampled, UI pointer events dispatched);
//   3. pending first frames;
//   4. physics steps, while the scaled-time accumulator holds one: before the first, the
//      subsystems take back drawn poses; each step runs pending first frames, on_physics_step()
//      of every component, the subsystems' simulation (the physics world's step, then its
//      contact and trigger callbacks), routines waiting for a physics step; after the last (also
//      with none) the subsystems write drawn poses; then pending first frames again;
//   5. on_frame();
//   6. timed calls due and issued by an earlier frame, then routines waiting on scaled or real
//      seconds, a frame or a predicate;
//   7. subsystems animate (animation players sampled, their events fired); on_late_frame();
//   8. subsystems render; on_overlay(); subsystems present;
//   9. routines waiting for the end of the frame, end-of-frame hooks, the subsystems' end of
//      frame, destroyed nodes freed, scene loads carried out, finished routines purged, saved
//      keys committed.
//
// The subsystems are reached only through the running engine (`subsystem<T>()`; each one's
// `current()` and the static facades ask it). Their options are in `EngineConfig`, set before
// any of them is made.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/event.h"
#include "engine/core/main_thread.h"
#include "engine/core/report_sections.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/timed_calls.h"
#include "engine/core/world.h"

namespace engine {

class PrefsStore;

/// A part of the engine that takes its turns in the frame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Step 2: input, UI pointer events.
    virtual void begin_frame() {}
    /// Step 4, before the first physics step of a frame that has one.
    virtual void before_physics_steps() {}
    /// Step 4, after every component's on_physics_step(): advance the simulation by `dt`.
    virtual void simulate(float dt) { (void)dt; }
    /// Step 4, after the frame's physics steps (also when there were none): `alpha` (0..1) is
    /// how far the frame has come towards the next step.
    virtual void after_physics_steps(float alpha) { (void)alpha; }
    /// Step 7, before on_late_frame().
    virtual void animate() {}
    /// Step 8, before on_overlay().
    virtual void render() {}
    /// Step 8, after on_overlay().
    virtual void present() {}
    /// Step 9, before destroyed nodes are freed.
    virtual void end_frame() {}
    /// Before the world's nodes are destroyed by a scene change or shutdown.
    virtual void before_scene_unload() {}
    /// A window-system event (an SDL_Event) passed on by the window driver.
    virtual void on_platform_event(const void* event) { (void)event; }
    /// Writes the last drawn frame to a PNG; false when this subsystem does not draw.
    virtual bool save_screenshot(const std::filesystem::path& file) {
        (void)file;
        return false;
    }
};

/// What the engine and its subsystems are made with. Fixed once the engine is made: the
/// installers read it, so no subsystem can be built before its options are set.
struct EngineConfig {
    /// Where saved progress lives; empty keeps it in memory only.
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    float physics_step = 0.02f;
    /// No window: rendering keeps its state without drawing, audio runs silent.
    bool headless = true;
    /// Headless, but frames must be drawable offscreen (a screenshot was asked for).
    bool offscreen_frames = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (the last one made and not yet destroyed).
    static Engine& current();
    static Engine* try_current();

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    Assets& assets() { return assets_; }
    PrefsStore& prefs() { return *prefs_; }
    TimeState& time() { return time_; }
    TimedCalls& timed_calls() { return calls_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadQueue& main_thread() { return main_thread_; }
    AppSettings& settings() { return settings_; }
    ReportSections& report_sections() { return report_sections_; }
    const EngineConfig& config() const { return config_; }

    /// The subsystem `T` (`what`, say "physics world") of the running engine, for the static
    /// facade call `facade` (say "Physics.raycast"). With no engine running or no such
    /// subsystem: an error line and null, and the facade gives its empty answer.
    template <class T>
    static T* subsystem_for(std::string_view facade, std::string_view what) {
        Engine* engine = try_current();
        T* found = engine ? engine->subsystem<T>() : nullptr;
        if (!found) report_missing(facade, what, engine != nullptr);
        return found;
    }

    /// Adds a subsystem; subsystems take their turns in the order they were added.
    template <class T>
    T& add_subsystem(std::unique_ptr<T> subsystem) {
        T& ref = *subsystem;
        subsystems_.push_back(std::move(subsystem));
        lookups_.clear();
        return ref;
    }
    /// Every subsystem, in turn order.
    std::vector<Subsystem*> subsystems() const {
        std::vector<Subsystem*> out;
        for (const auto& s : subsystems_) out.push_back(s.get());
        return out;
    }
    /// The subsystem of type `T`, or null. This is the one way to a subsystem: each one's
    /// `current()` and the static facades over it ask the running engine here. The answer is
    /// kept per type until the subsystems change, so the facades cost a lookup in a vector.
    template <class T>
    T* subsystem() const {
        const std::size_t slot = subsystem_slot<T>();
        if (slot >= lookups_.size()) lookups_.resize(slot + 1);
        Lookup& lookup = lookups_[slot];
        if (!lookup.done) {
            lookup.done = true;
            lookup.found = nullptr;
            for (const auto& s : subsystems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    lookup.found = t;
                    break;
                }
        }
        return static_cast<T*>(lookup.found);
    }

    /// Runs one frame after `real_dt` seconds of real time.
    void frame(double real_dt);
    /// Runs `n` frames of `dt` seconds each.
    void run_frames(int n, double dt = 1.0 / 60.0);
    /// Runs frames of `dt` until `seconds` of real time have passed.
    void run_seconds(double seconds, double dt = 1.0 / 60.0);

    /// Raised at step 9 after the end-of-frame routines.
    Event<>& on_end_of_frame() { return end_of_frame_; }

private:
    struct Lookup {
        Subsystem* found = nullptr;
        bool done = false;
    };
    static std::size_t next_subsystem_slot();
    static void report_missing(std::string_view facade, std::string_view what, bool engine);
    template <class T>
    static std::size_t subsystem_slot() {
        static const std::size_t slot = next_subsystem_slot();
        return slot;
    }

    void physics_steps();
    void end_frame();

    EngineConfig config_;
    AppSettings settings_;
    TimeState time_;
    SchedulerClock clock_;
    RoutineScheduler routines_;
    TimedCalls calls_;
    World world_;
    SceneManager scenes_;
    Assets assets_;
    MainThreadQueue main_thread_;
    std::unique_ptr<PrefsStore> prefs_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    mutable std::vector<Lookup> lookups_;
    Event<> end_of_frame_;
    ReportSections report_sections_;
    double accumulator_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
