/*
 * Owns the coroutine frames of started routines and resumes each one when the clock shows that its
 * wait is over. Starting a routine stores it in a slot and runs it to its first suspension; the
 * wait it leaves in its promise is then copied into the slot, and later passes test it against the
 * clock. Stopping, finishing or losing the owner frees the coroutine frame, while the emptied slot
 * stays in the list until a purge or clear. The clock is held by reference and only read here, so
 * its counters must advance between passes for waits to come due.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}

// Logs the exception and swallows it, so the coroutine goes on to its final suspension. There
// done() is true and resume() releases it like a routine that returned normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(cat("routine ended by an exception: ", e.what()));
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
}

bool RoutineHandle::is_running() const {
    RoutineScheduler* s = RoutineScheduler::current();
    return s && s->is_running(*this);
}

RoutineScheduler* RoutineScheduler::current() { return g_current; }
void RoutineScheduler::set_current(RoutineScheduler* scheduler) { g_current = scheduler; }

RoutineScheduler::~RoutineScheduler() {
    clear();
    if (g_current == this) g_current = nullptr;
}

// The slot is registered before the first resume, so the routine can already be found by name or
// owner while it runs. A routine that ends without waiting is released before this returns, and
// its handle then reads as not running.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    auto slot = std::make_unique<Slot>();
    slot->id = next_id_++;
    slot->owner = Ref<Component>(owner);
    slot->owner_raw = &owner;
    slot->name = std::move(name);
    slot->handle = routine.release();
    Slot& s = *slot;
    by_id_[s.id] = &s;
    slots_.push_back(std::move(slot));
    resume(s);
    return RoutineHandle{s.id};
}

void RoutineScheduler::resume(Slot& slot) {
    if (!slot.handle || slot.finished) return;
    // While this is set, the stop methods only mark the slot: destroying a coroutine that is
    // executing is undefined behaviour. The check after resume() then frees it.
    slot.running = true;
    slot.handle.resume();
    slot.running = false;
    if (slot.stopped || slot.handle.done()) {
        release(slot);
        return;
    }
    note_wait(slot);
}

// Records when the routine began its wait so that it is not resumed in the same pass.
void RoutineScheduler::note_wait(Slot& slot) {
    Wait& w = slot.handle.promise().wait;
    slot.kind = w.kind;
    switch (w.kind) {
        case WaitKind::Seconds:
            // The target is absolute: a wait of 1 second begun at scaled time 4.5 ends at 5.5. The
            // frame number is kept as well, so that even a wait of 0 seconds lasts until a later
            // frame.
            slot.target = clock_.scaled_time + w.seconds;
            slot.issued = clock_.frame;
            break;
        case WaitKind::RealSeconds:
            slot.target = clock_.real_time + w.seconds;
            slot.issued = clock_.frame;
            break;
        // Counted in physics steps, not frames, since the two counters advance separately.
        case WaitKind::PhysicsStep: slot.issued = clock_.physics_steps; break;
        case WaitKind::EndOfFrame: slot.issued = clock_.ends_of_frame; break;
        case WaitKind::Frame:
        case WaitKind::Until:
        case WaitKind::None:
            // A routine suspended without naming a wait is treated as waiting for the next frame.
            slot.kind = w.kind == WaitKind::None ? WaitKind::Frame : w.kind;
            slot.issued = clock_.frame;
            break;
    }
}

// Frees the coroutine but leaves the slot in slots_, because callers may be looping over that
// list. Dropping the id makes later handle lookups miss.
void RoutineScheduler::release(Slot& slot) {
    if (slot.handle) {
        slot.handle.destroy();
        slot.handle = {};
    }
    slot.finished = true;
    by_id_.erase(slot.id);
}

// The strict comparison with `issued` holds a routine back in the pass where its wait began: one
// that waits in frame 10 is due from frame 11. Timed waits and predicates are tested in the Frame
// pass.
bool RoutineScheduler::due(const Slot& slot, WaitKind pass) const {
    switch (slot.kind) {
        case WaitKind::PhysicsStep:
            return pass == WaitKind::PhysicsStep && clock_.physics_steps > slot.issued;
        case WaitKind::EndOfFrame:
            return pass == WaitKind::EndOfFrame && clock_.ends_of_frame > slot.issued;
        case WaitKind::Seconds:
            return pass == WaitKind::Frame && clock_.frame > slot.issued &&
                   clock_.scaled_time >= slot.target;
        case WaitKind::RealSeconds:
            return pass == WaitKind::Frame && clock_.frame > slot.issued &&
                   clock_.real_time >= slot.target;
        case WaitKind::Frame: return pass == WaitKind::Frame && clock_.frame > slot.issued;
        case WaitKind::Until: {
            if (pass != WaitKind::Frame || clock_.frame <= slot.issued) return false;
            auto& pred = slot.handle.promise().wait.until;
            // An empty predicate counts as fulfilled.
            return !pred || pred();
        }
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::run_pass(WaitKind pass) {
    // Index loop over the count at the start: routines started during the pass are appended
    // and wait for a later pass.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Slots are allocated one by one, so this reference survives a reallocation of slots_ when
        // the resumed routine starts another.
        Slot& s = *slots_[i];
        if (s.finished || s.stopped || s.running) continue;
        // The owner was destroyed, so the routine is freed without running any further.
        if (!s.owner) {
            release(s);
            continue;
        }
        if (due(s, pass)) resume(s);
    }
}

void RoutineScheduler::resume_after_physics_step() { run_pass(WaitKind::PhysicsStep); }
void RoutineScheduler::resume_after_frame() { run_pass(WaitKind::Frame); }
void RoutineScheduler::resume_end_of_frame() { run_pass(WaitKind::EndOfFrame); }

void RoutineScheduler::stop(RoutineHandle handle) {
    auto it = by_id_.find(handle.id);
    if (it == by_id_.end()) return;
    Slot& s = *it->second;
    s.stopped = true;
    // A running routine is stopping itself: its frame is freed once it suspends.
    if (!s.running) release(s);
}

void RoutineScheduler::stop_named(const Component& owner, std::string_view name) {
    for (auto& slot : slots_) {
        // Compares the raw address, which still matches once the owner is marked destroyed and its
        // Ref reads null.
        if (slot->finished || slot->owner_raw != &owner || slot->name != name) continue;
        slot->stopped = true;
        if (!slot->running) release(*slot);
    }
}

void RoutineScheduler::stop_all(const Component& owner) {
    for (auto& slot : slots_) {
        if (slot->finished || slot->owner_raw != &owner) continue;
        slot->stopped = true;
        if (!slot->running) release(*slot);
    }
}

bool RoutineScheduler::is_running(RoutineHandle handle) const {
    auto it = by_id_.find(handle.id);
    // A routine that stopped itself keeps its id until it suspends, yet already reads as not
    // running.
    return it != by_id_.end() && !it->second->stopped;
}

int RoutineScheduler::count(const Component& owner) const {
    int n = 0;
    for (const auto& slot : slots_)
        if (!slot->finished && !slot->stopped && slot->owner_raw == &owner) ++n;
    return n;
}

// Shrinks slots_, so it must not run inside run_pass, whose loop relies on the count taken at its
// start.
void RoutineScheduler::purge() {
    for (auto& slot : slots_)
        if (!slot->finished && !slot->running && (!slot->owner || slot->stopped)) release(*slot);
    std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return s->finished; });
}

void RoutineScheduler::clear() {
    for (auto& slot : slots_)
        if (!slot->finished) release(*slot);
    slots_.clear();
    by_id_.clear();
}

}  // namespace engine
