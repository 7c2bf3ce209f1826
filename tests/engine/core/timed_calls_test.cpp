/*
 * Checks delayed and repeating calls made by method name. The fixture gives each test one probe
 * with an empty log; a test schedules a call, advances time and counts the lines that arrived.
 * Delays run on scaled time and survive switching off or deactivation, but not destruction or
 * cancelling. Direct invocation with argument conversion is checked as well.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/support/harness.h"

using engine::Node;
using engine::Time;
using test::Log;
using test::Probe;

namespace {

struct Fixture {
    Log log;
    test::Harness h{test::bare()};
    Probe* p = nullptr;
    Fixture() {
        h.build([&] { p = &engine::create_node("N").add_component<Probe>(log, "p"); });
        h.frames(1);
        // Removes the wake, switch-on and first-frame lines, so tests can compare the whole log
        // with the calls they made.
        log.clear();
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
};

}  // namespace

TEST(TimedCalls, FireOnceAfterTheirDelayInScaledTime) {
    Fixture f;
    f.p->call_later("Ping", 1.0);
    EXPECT_TRUE(f.p->is_call_pending("Ping"));
    // Checked just before and just after the due time: 0.95 s is too early, and 0.95 + 0.1 = 1.05
    // s is past it.
    f.h.seconds(0.95);
    EXPECT_EQ(f.count("p.Ping"), 0);
    f.h.seconds(0.1);
    EXPECT_EQ(f.count("p.Ping"), 1);
    EXPECT_FALSE(f.p->is_call_pending("Ping"));
    f.h.seconds(2);
    EXPECT_EQ(f.count("p.Ping"), 1);
}

TEST(TimedCalls, HeldWhileTimeScaleIsZero) {
    Fixture f;
    f.p->call_later("Ping", 0.5);
    Time::set_time_scale(0);
    f.h.seconds(5);
    EXPECT_EQ(f.count("p.Ping"), 0);
    Time::set_time_scale(1);
    // None of the five held seconds counted, so the whole 0.5 s delay still has to pass.
    f.h.seconds(0.55);
    EXPECT_EQ(f.count("p.Ping"), 1);
}

TEST(TimedCalls, RepeatingCallKeepsItsRhythmUntilCancelledByName) {
    Fixture f;
    f.p->call_repeating("Ping", 1.0, 0.5);
    // The first number is the delay before the first call, the second the interval between later
    // ones; the extra 0.01 s keeps rounding from missing the third.
    f.h.seconds(2.01);  // 1.0, 1.5, 2.0
    EXPECT_EQ(f.count("p.Ping"), 3);
    f.p->cancel_call("Ping");
    f.h.seconds(2);
    EXPECT_EQ(f.count("p.Ping"), 3);
}

TEST(TimedCalls, GoOnWhileOffOrInactiveAndEndOnDestroy) {
    Fixture f;
    f.p->call_later("Ping", 0.5);
    f.p->set_enabled(false);
    f.h.seconds(0.6);
    EXPECT_EQ(f.count("p.Ping"), 1) << "a switched-off component still gets its call";

    f.p->set_enabled(true);
    f.p->call_later("Ping", 0.5);
    f.p->node().set_active(false);
    f.h.seconds(0.6);
    EXPECT_EQ(f.count("p.Ping"), 2) << "an inactive node still gets its call";

    f.p->node().set_active(true);
    f.p->call_repeating("Ping", 0.1, 0.1);
    // Destroyed before the first 0.1 s is up, so the count stays at the 2 reached above.
    engine::destroy(f.p->node());
    f.h.seconds(1);
    EXPECT_EQ(f.count("p.Ping"), 2);
}

TEST(TimedCalls, CancelAllAndPendingQueries) {
    Fixture f;
    f.p->call_later("Ping", 1);
    // Two different methods are queued, so the cancel without a name has to clear both.
    f.p->call_later("Count", 1);
    EXPECT_TRUE(f.p->is_call_pending());
    f.p->cancel_calls();
    EXPECT_FALSE(f.p->is_call_pending());
    f.h.seconds(2);
    EXPECT_TRUE(f.log.empty());
}

TEST(TimedCalls, UnknownMethodIsAnErrorAtTheCall) {
    Fixture f;
    f.h.expect_error("unknown method \"Pnig\"");
    f.p->call_later("Pnig", 1);
    EXPECT_FALSE(f.p->is_call_pending());
    // The error has already arrived although no frame has run: the name is checked when
    // scheduling, not when the call falls due.
    EXPECT_TRUE(f.h.unmet_errors().empty());
}

TEST(TimedCalls, InvokeConvertsTheArgumentOrReportsIt) {
    Fixture f;
    EXPECT_TRUE(f.p->invoke("Count", 3));
    // The float is converted by dropping its fraction, so 4.9 arrives as 4.
    EXPECT_TRUE(f.p->invoke("Count", 4.9f));
    f.h.expect_error("cannot take \"seven\"");
    EXPECT_FALSE(f.p->invoke("Count", std::string("seven")));
    // The text that could not be converted left no line: the method was not called at all.
    EXPECT_EQ(f.log, (Log{"p.Count 3", "p.Count 4"}));
}
