#pragma once
// Runs the routines of every component. A routine is resumed only at the point of the frame
// its wait names, and never in the same pass in which it started waiting.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

/// Clock readings the scheduler compares waits against.
struct SchedulerClock {
    double scaled_time = 0;
    double real_time = 0;
    std::int64_t frame = 0;
    std::int64_t physics_steps = 0;
    std::int64_t ends_of_frame = 0;  // end-of-frame passes begun
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const SchedulerClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` and runs it up to its first wait.
    RoutineHandle start(Component& owner, Routine routine, std::string name);
    void stop(RoutineHandle handle);
    void stop_named(const Component& owner, std::string_view name);
    void stop_all(const Component& owner);
    bool is_running(RoutineHandle handle) const;
    /// Routines of `owner` still running.
    int count(const Component& owner) const;
    /// Routines held, of every owner (leak checks).
    std::size_t size() const { return slots_.size(); }

    void resume_after_physics_step();
    /// Seconds, real seconds, next frame and predicates.
    void resume_after_frame();
    void resume_end_of_frame();
    /// Frees the routines of destroyed owners and finished ones.
    void purge();
    void clear();

    static RoutineScheduler* current();
    static void set_current(RoutineScheduler* scheduler);

private:
    struct Slot {
        std::uint64_t id = 0;
        Ref<Component> owner;
        const Component* owner_raw = nullptr;
        std::string name;
        Routine::Handle handle;
        WaitKind kind = WaitKind::None;
        double target = 0;
        std::int64_t issued = 0;  // frame, physics step or end-of-frame count at the wait
        bool running = false;
        bool stopped = false;
        bool finished = false;
    };
    void resume(Slot& slot);
    void note_wait(Slot& slot);
    bool due(const Slot& slot, WaitKind pass) const;
    void run_pass(WaitKind pass);
    void release(Slot& slot);

    const SchedulerClock& clock_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::unordered_map<std::uint64_t, Slot*> by_id_;
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
