/*
 * Checks when coroutine routines start, resume and stop. Runner offers routines that write to a
 * log around each kind of wait; the tests start them by name, advance the harness by frames or
 * seconds and compare the log. Further tests end routines by name, by handle, from inside, by
 * deactivation and by destruction, and check the errors for names that cannot be started.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/support/harness.h"

using engine::Routine;
using engine::Time;
using test::Log;
using test::Probe;

namespace {

class Runner : public engine::Component {
public:
    explicit Runner(Log& log) : log_(&log) {}
    Routine Scaled() {
        co_await engine::wait_seconds(1);
        log_->push_back("scaled");
    }
    Routine Real() {
        co_await engine::wait_real_seconds(1);
        log_->push_back("real");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log_->push_back("frame " + std::to_string(i));
            co_await engine::wait_frame();
        }
    }
    Routine Phases() {
        log_->push_back("start");
        co_await engine::wait_end_of_frame();
        log_->push_back("end of frame");
        co_await engine::wait_physics_step();
        log_->push_back("after step");
        // The condition reads the member at each check, so the test releases the routine by
        // setting flag from outside.
        co_await engine::wait_until([this] { return flag; });
        log_->push_back("until");
    }
    Routine StopsItself() {
        log_->push_back("before");
        // Stopping from inside does not cut the body short here: it runs on to the next co_await
        // and is not resumed after that.
        stop_routines();
        co_await engine::wait_frame();
        log_->push_back("never");
    }
    void on_physics_step() override {
        if (trace_steps) log_->push_back("step");
    }
    bool flag = false;
    bool trace_steps = false;
    ENGINE_METHODS(Runner, Scaled, Real, Frames, Phases, StopsItself)

private:
    Log* log_;
};

// The log is declared before the harness, so it is destroyed after it and components can still
// write while the engine shuts down. One frame runs up front, so each test starts with a component
// that has already been through a frame.
struct Fixture {
    Log log;
    test::Harness h{test::bare()};
    Runner* r = nullptr;
    Fixture() {
        h.build([&] { r = &engine::create_node("R").add_component<Runner>(log); });
        h.frames(1);
    }
};

}  // namespace

TEST(Routines, ScaledWaitsHoldAtTimeScaleZeroWhileRealWaitsGoOn) {
    Fixture f;
    f.r->start_routine("Scaled");
    f.r->start_routine("Real");
    Time::set_time_scale(0);
    // The extra 0.05 s is a margin, so the one-second wait has surely ended despite frame
    // rounding.
    f.h.seconds(1.05);
    EXPECT_EQ(f.log, (Log{"real"}));
    f.h.seconds(5);
    EXPECT_EQ(f.log, (Log{"real"}));
    Time::set_time_scale(1);
    // The scaled wait gained nothing during the 6.05 s at scale zero, so it needs its full second
    // now.
    f.h.seconds(1.05);
    EXPECT_EQ(f.log, (Log{"real", "scaled"}));
}

TEST(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
    Fixture f;
    auto handle = f.r->start_routine("Frames", 3);
    // No frame has run since the start: the body up to its first wait runs inside start_routine
    // itself.
    EXPECT_EQ(f.log, (Log{"frame 0"}));
    EXPECT_TRUE(handle.is_running());
    f.h.frames(1);
    EXPECT_EQ(f.log, (Log{"frame 0", "frame 1"}));
    // One frame logs "frame 2" and the next ends the loop; the remaining frames show that nothing
    // more is logged.
    f.h.frames(5);
    EXPECT_EQ(f.log.size(), 3u);
    EXPECT_FALSE(handle.is_running());
}

TEST(Routines, EachWaitResumesAtItsPointOfTheFrame) {
    Fixture f;
    f.r->trace_steps = true;
    f.r->start_routine("Phases");
    EXPECT_EQ(f.log, (Log{"start"}));
    f.h.frames(1, 0.0);  // no physics step this frame: the end-of-frame wait still resumes
    EXPECT_EQ(f.log, (Log{"start", "end of frame"}));
    // A frame of 0.02 s holds one physics step. The component's own step hook runs first, then the
    // routine that waits for the step.
    f.h.frames(1, 0.02);
    EXPECT_EQ(f.log, (Log{"start", "end of frame", "step", "after step"}));
    f.h.frames(3, 0.0);
    EXPECT_EQ(f.log.back(), "after step");
    f.r->flag = true;
    f.h.frames(1, 0.0);
    EXPECT_EQ(f.log.back(), "until");
}

TEST(Routines, StopWhenNodeGoesInactiveButNotWhenSwitchedOff) {
    Fixture f;
    f.r->start_routine("Scaled");
    // Switching the component off leaves its node active, and it is the node's state that stops
    // routines.
    f.r->set_enabled(false);
    f.h.seconds(1.1);
    EXPECT_EQ(f.log, (Log{"scaled"})) << "a switched-off component's routine goes on";

    f.r->set_enabled(true);
    f.r->start_routine("Scaled");
    f.r->node().set_active(false);
    // Reactivating at once does not bring the routine back: it was ended, not paused, so the log
    // keeps only the first "scaled".
    f.r->node().set_active(true);
    f.h.seconds(1.5);
    EXPECT_EQ(f.log, (Log{"scaled"})) << "deactivation stopped the second one";
}

TEST(Routines, EndOnDestroyAndStopByNameOrHandle) {
    Fixture f;
    f.r->start_routine("Scaled");
    auto real = f.r->start_routine("Real");
    f.r->stop_routine("Scaled");
    // Stopping by name ended only "Scaled"; the other routine of the same component is untouched.
    EXPECT_TRUE(real.is_running());
    f.r->stop_routine(real);
    EXPECT_FALSE(real.is_running());
    f.h.seconds(1.5);
    EXPECT_TRUE(f.log.empty());

    f.r->start_routine("Scaled");
    // Destroying the node ends the pending wait. The pointer f.r must not be used from here on.
    engine::destroy(f.r->node());
    f.h.seconds(1.5);
    EXPECT_TRUE(f.log.empty());
}

TEST(Routines, ARoutineMayStopItself) {
    Fixture f;
    f.r->start_routine("StopsItself");
    f.h.frames(3);
    EXPECT_EQ(f.log, (Log{"before"}));
}

TEST(Routines, ByNameUnknownOrNotARoutineIsAnError) {
    test::Log plog;  // outlives the engine, which tells the probe it is destroyed
    Fixture f;
    Probe* p = nullptr;
    f.h.build([&] { p = &engine::create_node("P").add_component<Probe>(plog, "p"); });
    f.h.expect_error("routine \"Nope\" is unknown");
    f.r->start_routine("Nope");
    f.h.expect_error("is not a routine");
    // Ping is a known method but returns no Routine, which gives a different error from an unknown
    // name.
    p->start_routine("Ping");
    p->start_routine("Waits", 0.5f);
    f.h.seconds(0.6);
    EXPECT_EQ(plog.back(), "p.Waits end");
}

TEST(Routines, InactiveNodeCannotStartOne) {
    Fixture f;
    f.r->node().set_active(false);
    auto handle = f.r->start_routine("Frames", 2);
    // The refused start still returns a handle that can be queried, and not even the part before
    // the first wait has run.
    EXPECT_FALSE(handle.is_running());
    EXPECT_TRUE(f.log.empty());
}
