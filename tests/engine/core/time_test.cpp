/*
 * Checks the clock, events, callbacks posted to the main thread, and random numbers. The time
 * tests advance the harness by exact amounts and compare step counts and deltas under several time
 * scales. The event and posting tests change the list of callbacks while it is being run, and the
 * random test compares repeated sequences and range limits.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "tests/support/harness.h"

using engine::Time;

namespace {

using test::bare;

// Reads the same Time::delta() from both hooks: in a physics step it gives the fixed step, in a
// frame the scaled frame time.
class StepCounter : public engine::Component {
public:
    void on_physics_step() override {
        ++steps;
        step_delta = Time::delta();
    }
    void on_frame() override { frame_delta = Time::delta(); }
    int steps = 0;
    float step_delta = 0;
    float frame_delta = 0;
};

}  // namespace

TEST(Time, PhysicsStepsFollowScaledTime) {
    test::Harness h(bare());
    StepCounter* c = nullptr;
    h.build([&] { c = &engine::create_node("C").add_component<StepCounter>(); });
    h.seconds(1);
    // One second at the 0.02 s step gives 50 steps.
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->step_delta, 0.02f);
    EXPECT_NEAR(c->frame_delta, 1.0 / 60, 1e-6);

    Time::set_time_scale(0.5f);
    h.seconds(1);
    // Half speed makes one real second worth 0.5 s of scaled time, so 25 more steps.
    EXPECT_EQ(c->steps, 75);
    EXPECT_NEAR(c->frame_delta, 0.5 / 60, 1e-6);

    Time::set_time_scale(0);
    h.seconds(1);
    EXPECT_EQ(c->steps, 75);
    EXPECT_FLOAT_EQ(c->frame_delta, 0);
    EXPECT_NEAR(Time::real_time(), 3, 1e-4);
    // Three real seconds passed at scales 1, 0.5 and 0, so scaled time is 1 + 0.5 + 0 = 1.5.
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);

    Time::set_time_scale(1);
    Time::set_fixed_delta(0.01f);
    h.seconds(1);
    // Steps of 0.01 s give 100 in this second, on top of the 75 before.
    EXPECT_EQ(c->steps, 175);
}

TEST(Time, LongFramesAreClampedToAThirdOfASecond) {
    test::Harness h(bare());
    h.frames(1, 2.0);
    EXPECT_NEAR(Time::unscaled_delta(), 1.0 / 3, 1e-6);
    // Only the delta is clamped; the real clock still counts the whole two seconds.
    EXPECT_NEAR(Time::real_time(), 2, 1e-6);
    EXPECT_EQ(Time::frame_count(), 1);
    Time::set_time_scale(-3);
    // A negative scale becomes zero, so time cannot run backwards.
    EXPECT_EQ(Time::time_scale(), 0);
}

TEST(Events, HandlersMaySubscribeAndUnsubscribeWhileRaised) {
    test::Harness h(bare());
    engine::Event<int> event;
    std::vector<int> seen;
    engine::Event<int>::Id second = 0;
    event.subscribe([&](int v) {
        seen.push_back(v);
        event.unsubscribe(second);
        event.subscribe([&](int w) { seen.push_back(100 + w); });
    });
    second = event.subscribe([&](int v) { seen.push_back(10 + v); });
    event.invoke(1);
    // The second handler was removed before its turn, so 11 is missing, and the handler added
    // during this raise waits for the next, so 101 is missing too.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    event.invoke(2);
    // The handler added in the first raise now gives 102; the one added in this raise is not yet
    // called.
    EXPECT_EQ(seen, (std::vector<int>{2, 102}));

    // A handler tied to a component is dropped once it is destroyed.
    engine::Event<> ping;
    int calls = 0;
    auto& owner = engine::create_node("Owner").add_component<StepCounter>();
    ping.subscribe(owner, [&] { ++calls; });
    ping.invoke();
    engine::destroy(owner);
    ping.invoke();
    EXPECT_EQ(calls, 1);
}

TEST(MainThread, CallbacksPostedFromWorkersRunAtTheStartOfTheNextFrame) {
    test::Harness h(bare());
    std::vector<int> order;
    std::thread worker([] {
        for (int i = 0; i < 3; ++i) engine::post_to_main_thread([] {});
    });
    // Joined first, so the worker's callbacks are queued ahead of the one below.
    worker.join();
    engine::post_to_main_thread([&] {
        order.push_back(1);
        // Posted while the queue is being run, so it waits for the next frame; otherwise a
        // callback that reposts itself would hold up the frame forever.
        engine::post_to_main_thread([&] { order.push_back(2); });
    });
    h.frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    h.frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    engine::Random::seed(42);
    std::vector<float> a;
    for (int i = 0; i < 5; ++i) a.push_back(engine::Random::value());
    engine::Random::seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Random::value(), a[i]);
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper bound, while the float range may reach it.
        const int r = engine::Random::range(0, 3);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 3);
        const float f = engine::Random::range(0.9f, 1.0f);
        EXPECT_GE(f, 0.9f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty integer range returns its bound.
    EXPECT_EQ(engine::Random::range(5, 5), 5);
}
