/*
 * Runs the frame loop and keeps the current pointers through which static code finds the running
 * engine's parts. The constructor makes its own parts current and the destructor puts the previous
 * engine's back, so engines nest like a stack. `frame` advances the clocks, then passes control in
 * a fixed order to subsystems, world, timed calls and routines, with `physics_steps` and
 * `end_frame` as its middle and last stages. Scaled time goes from `time_` to `clock_` for the
 * schedulers and to the accumulator that decides how many physics steps run.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

std::filesystem::path prefs_file(const std::filesystem::path& data_dir) {
    if (data_dir.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    // A failure is only logged; the path is still returned and the store is made with it.
    if (ec)
        log::error(cat("cannot create the data directory ", data_dir.string(), ": ", ec.message()));
    return data_dir / "progress.db";
}

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), routines_(clock_), world_(routines_, this), previous_(g_current) {
    // `previous_` has already taken the old value in the initializer list, so overwriting it here
    // loses nothing.
    g_current = this;
    TimeState::set_current(&time_);
    RoutineScheduler::set_current(&routines_);
    SceneManager::set_current(&scenes_);
    Assets::set_current(&assets_);
    MainThreadQueue::set_current(&main_thread_);
    Application::set_current(&settings_);
    time_.fixed_delta = config_.physics_step;
    settings_.headless = config_.headless;
    settings_.data_dir = config_.data_dir;
    Random::seed(config_.seed);
    prefs_ = std::make_unique<PrefsStore>(prefs_file(config_.data_dir));
    Prefs::set_current(prefs_.get());
    scenes_.set_before_unload([this] {
        for (auto& s : subsystems_) s->before_scene_unload();
    });
}

Engine::~Engine() {
    for (auto& s : subsystems_) s->before_scene_unload();
    world_.clear_all();
    routines_.clear();
    calls_.clear();
    // Subsystems go after the world: components tell them they are gone as they are freed.
    // Each one leaves the lookup before it goes, so the later ones it meets on its way out (the
    // UI meets the input) are still there and it no longer is.
    while (!subsystems_.empty()) {
        std::unique_ptr<Subsystem> last = std::move(subsystems_.back());
        subsystems_.pop_back();
        // The lookups keep raw pointers, so removing the entry from `subsystems_` alone would
        // leave the old answer in place. After the clear, the next ask searches the subsystems
        // that remain.
        lookups_.clear();
        last.reset();
    }
    prefs_->commit();
    Prefs::set_current(nullptr);
    prefs_.reset();

    // Puts back whichever engine was current when this one was made, so nested engines must be
    // destroyed in the reverse order of their making.
    g_current = previous_;
    Engine* p = previous_;
    TimeState::set_current(p ? &p->time_ : nullptr);
    RoutineScheduler::set_current(p ? &p->routines_ : nullptr);
    SceneManager::set_current(p ? &p->scenes_ : nullptr);
    Assets::set_current(p ? &p->assets_ : nullptr);
    MainThreadQueue::set_current(p ? &p->main_thread_ : nullptr);
    Application::set_current(p ? &p->settings_ : nullptr);
    Prefs::set_current(p ? p->prefs_.get() : nullptr);
}

std::size_t Engine::next_subsystem_slot() {
    // One counter serves all engines: a type keeps its slot for the whole process, while each
    // engine has its own `lookups_` indexed by it. It is atomic because engines may run on
    // different threads.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::report_missing(std::string_view facade, std::string_view what, bool engine) {
    if (engine)
        log::error(cat(facade, ": the running engine has no ", what));
    else
        log::error(cat(facade, ": no engine is running"));
}

Engine& Engine::current() { return *g_current; }
Engine* Engine::try_current() { return g_current; }

void Engine::frame(double real_dt) {
    if (real_dt < 0) real_dt = 0;
    time_.frame_count += 1;
    time_.real_time += real_dt;
    // Only the delta is capped; `real_time` takes the full step. With a cap of 0.1 and a time
    // scale of 0.5, a frame of 0.5 s adds 0.5 to `real_time`, 0.1 to `unscaled_time` and 0.05 to
    // `time`.
    time_.unscaled_delta = static_cast<float>(std::min<double>(real_dt, time_.max_delta));
    time_.unscaled_time += time_.unscaled_delta;
    time_.delta = time_.unscaled_delta * time_.time_scale;
    time_.time += time_.delta;
    clock_.frame = time_.frame_count;
    clock_.scaled_time = time_.time;
    clock_.real_time = time_.real_time;
    calls_.begin_frame(time_.frame_count);

    main_thread_.drain();
    for (auto& s : subsystems_) s->begin_frame();
    world_.run_first_frames();
    physics_steps();
    // Catches components that became active during the physics steps, so their first frame hook
    // runs before `on_frame()`.
    world_.run_first_frames();
    world_.dispatch_frame();
    calls_.run_due(time_.time);
    routines_.resume_after_frame();
    for (auto& s : subsystems_) s->animate();
    world_.dispatch_late_frame();
    for (auto& s : subsystems_) s->render();
    world_.dispatch_overlay();
    for (auto& s : subsystems_) s->present();
    end_frame();
}

// Fixed steps of scaled time: none while the time scale is 0, several after a long frame.
void Engine::physics_steps() {
    accumulator_ += time_.delta;
    const double step = time_.fixed_delta;
    // The test is repeated outside the loop so that the hook runs once ahead of the first step,
    // and not at all in a frame without one. The small tolerance keeps rounding from putting off a
    // step that is due.
    if (accumulator_ >= step - 1e-9)
        for (auto& s : subsystems_) s->before_physics_steps();
    while (accumulator_ >= step - 1e-9) {
        // What is left carries over to the next frame: with a step of 0.02, a delta of 0.05 on an
        // empty accumulator runs two steps and leaves 0.01, which gives an alpha of 0.5 below.
        accumulator_ -= step;
        time_.fixed_time += step;
        world_.run_first_frames();
        time_.in_physics_step = true;
        world_.dispatch_physics_step();
        for (auto& s : subsystems_) s->simulate(time_.fixed_delta);
        time_.physics_steps += 1;
        clock_.physics_steps = time_.physics_steps;
        routines_.resume_after_physics_step();
        time_.in_physics_step = false;
    }
    // The clamp is needed because the tolerance can leave the accumulator slightly below zero.
    const float alpha =
        step > 0 ? static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0)) : 0.0f;
    for (auto& s : subsystems_) s->after_physics_steps(alpha);
}

void Engine::end_frame() {
    clock_.ends_of_frame += 1;
    routines_.resume_end_of_frame();
    end_of_frame_.invoke();
    for (auto& s : subsystems_) s->end_frame();
    world_.end_frame(time_.time);
    // Scene loads come after the world has freed its destroyed nodes, and the purge follows them
    // so that routines finished by a scene change go in the same frame. Committing last includes
    // keys written by any of the stages above.
    scenes_.end_frame(world_);
    routines_.purge();
    prefs_->commit();
}

void Engine::run_frames(int n, double dt) {
    for (int i = 0; i < n && !settings_.quit_requested; ++i) frame(dt);
}

void Engine::run_seconds(double seconds, double dt) {
    // The slack absorbs rounding: from time 0, ten frames of 0.1 add up to just under 1.0, and
    // without it a run of one second would take an eleventh. `dt` must be above zero, or only a
    // quit request ends the loop.
    const double end = time_.real_time + seconds - 1e-9;
    while (time_.real_time < end && !settings_.quit_requested) frame(dt);
}

}  // namespace engine
