/*
 * Checks the order in which the engine calls component hooks, from waking to destruction. Probe
 * components append entries such as "a.wake" to a shared Log, and the tests compare it with the
 * expected sequence, clearing it between phases. Nodes made inside build wake together when the
 * batch closes; frames and seconds then drive the engine. A true as the last Probe argument adds
 * the physics, frame and late frame entries, which would otherwise flood the log. Each test
 * declares the Log before the harness, so it outlives components that may still write to it during
 * teardown.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/support/harness.h"

using engine::Node;
using test::Log;
using test::Probe;

namespace {

using test::bare;

}  // namespace

TEST(Lifecycle, BatchWakesEveryoneBeforeAnyFirstFrame) {
    Log log;
    test::Harness h(bare());
    h.build([&] {
        Node& a = engine::create_node("A");
        a.add_component<Probe>(log, "a");
        Node& b = engine::create_node("B", &a);
        b.add_component<Probe>(log, "b");
        auto& off = b.add_component<Probe>(log, "off");
        // A disabled component still wakes with the batch, but gets no switch_on and no
        // first_frame until it is enabled.
        off.set_enabled(false);
        EXPECT_TRUE(log.empty()) << "nothing wakes while the batch is open";
    });
    // Wake and switch_on come as a pair for one component before the next one's turn, in order of
    // creation.
    EXPECT_EQ(log, (Log{"a.wake", "a.switch_on", "b.wake", "b.switch_on", "off.wake"}));
    h.frames(1);
    EXPECT_EQ(log, (Log{"a.wake", "a.switch_on", "b.wake", "b.switch_on", "off.wake",
                        "a.first_frame", "b.first_frame"}));
}

TEST(Lifecycle, OneFrameRunsHooksInContractOrder) {
    Log log;
    test::Harness h(bare());
    h.build([&] { engine::create_node("A").add_component<Probe>(log, "a", true); });
    log.clear();
    // 1/60 s frames with a 0.02 s step: the second frame holds no step, the first one does.
    h.frames(1, 0.02);
    EXPECT_EQ(log, (Log{"a.first_frame", "a.physics_step", "a.frame", "a.late_frame"}));
    log.clear();
    // 0.045 s holds two steps of 0.02 s and leaves 0.005 s over. Both steps run before the single
    // on_frame, and first_frame does not come again.
    h.frames(1, 0.045);
    EXPECT_EQ(log, (Log{"a.physics_step", "a.physics_step", "a.frame", "a.late_frame"}));
}

TEST(Lifecycle, SwitchingOffAndOn) {
    Log log;
    test::Harness h(bare());
    Probe* p = nullptr;
    Node* n = nullptr;
    h.build([&] {
        n = &engine::create_node("N");
        p = &n->add_component<Probe>(log, "p", true);
    });
    h.frames(1, 0.01);
    log.clear();

    p->set_enabled(false);
    h.frames(1, 0.01);
    p->set_enabled(true);
    // The frame spent disabled left no entry, and switch_on is logged by the call itself, without
    // waiting for a frame.
    EXPECT_EQ(log, (Log{"p.switch_off", "p.switch_on"}));
    log.clear();

    n->set_active(false);
    // The component's own flag is still on; the inactive node alone makes this false.
    EXPECT_FALSE(p->is_active_and_enabled());
    h.frames(1, 0.01);
    n->set_active(true);
    h.frames(1, 0.01);
    // The physics step is there because this is the fourth frame of 0.01 s: the total reaches 0.04
    // s, a multiple of the 0.02 s step.
    EXPECT_EQ(log,
              (Log{"p.switch_off", "p.switch_on", "p.physics_step", "p.frame", "p.late_frame"}))
        << "no second wake or first frame, and no frame while inactive";
}

TEST(Lifecycle, ComponentOffAtStartWakesButStartsOnlyWhenSwitchedOn) {
    Log log;
    test::Harness h(bare());
    Probe* p = nullptr;
    h.build([&] {
        p = &engine::create_node("N").add_component<Probe>(log, "p");
        p->set_enabled(false);
    });
    h.frames(3);
    // Three frames pass and the first frame is still owed; it comes in the first frame after
    // switching on.
    EXPECT_EQ(log, (Log{"p.wake"}));
    p->set_enabled(true);
    h.frames(1);
    EXPECT_EQ(log, (Log{"p.wake", "p.switch_on", "p.first_frame"}));
}

TEST(Lifecycle, InactiveNodeWakesWhenFirstActivated) {
    Log log;
    test::Harness h(bare());
    Node* parent = nullptr;
    h.build([&] {
        parent = &engine::create_node("Level");
        // An inactive node holds back even the wake of the components below it, unlike a disabled
        // component on an active node, which wakes with its batch.
        parent->set_active(false);
        engine::create_node("Car", parent).add_component<Probe>(log, "car");
        engine::create_node("Gate", parent).add_component<Probe>(log, "gate");
    });
    h.frames(2);
    EXPECT_TRUE(log.empty());
    parent->set_active(true);
    // Checked before a frame runs: activating the parent wakes the whole subtree within the call,
    // in creation order.
    EXPECT_EQ(log, (Log{"car.wake", "car.switch_on", "gate.wake", "gate.switch_on"}));
    h.frames(1);
    EXPECT_EQ(log.back(), "gate.first_frame");
}

TEST(Lifecycle, ComponentMadeInWakeJoinsTheBatch) {
    Log log;
    test::Harness h(bare());
    h.build([&] {
        auto& a = engine::create_node("A").add_component<Probe>(log, "a");
        // The new node goes to the end of the open batch. It wakes after b instead of in the
        // middle of a's wake, yet gets its first frame together with the others.
        a.on_wake_do = [&] { engine::create_node("Made").add_component<Probe>(log, "made"); };
        engine::create_node("B").add_component<Probe>(log, "b");
    });
    h.frames(1);
    EXPECT_EQ(log, (Log{"a.wake", "a.switch_on", "b.wake", "b.switch_on", "made.wake",
                        "made.switch_on", "a.first_frame", "b.first_frame", "made.first_frame"}));
}

TEST(Lifecycle, AddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    Log log;
    test::Harness h(bare());
    h.build([&] {
        auto& a = engine::create_node("A").add_component<Probe>(log, "a");
        // The flag lives inside the mutable lambda and survives between frames, so one Late node
        // is made and not one per frame.
        a.on_frame_do = [&, done = false]() mutable {
            if (done) return;
            done = true;
            engine::create_node("Late").add_component<Probe>(log, "late", true);
        };
    });
    h.frames(1, 0.01);
    EXPECT_EQ(log, (Log{"a.wake", "a.switch_on", "a.first_frame", "late.wake", "late.switch_on"}))
        << "a component made in on_frame gets no late_frame before its first frame";
    log.clear();
    h.frames(1, 0.01);
    // The second frame of 0.01 s completes a 0.02 s step, so a physics step shows up, after
    // first_frame.
    EXPECT_EQ(log, (Log{"late.first_frame", "late.physics_step", "late.frame", "late.late_frame"}));
}

TEST(Lifecycle, DestroyDuringCallbackIsGoneAtOnceAndFreedAtFrameEnd) {
    Log log;
    test::Harness h(bare());
    Probe* victim = nullptr;
    engine::Ref<Probe> ref;
    h.build([&] {
        auto& killer = engine::create_node("Killer").add_component<Probe>(log, "killer");
        victim = &engine::create_node("Victim").add_component<Probe>(log, "victim", true);
        ref = victim;
        killer.on_frame_do = [&] {
            // After the destroy the Ref is null, which keeps a later frame from reaching through
            // the stale victim pointer.
            if (!ref) return;
            engine::destroy(victim->node());
            EXPECT_FALSE(ref) << "the Ref reads null at once";
            EXPECT_EQ(engine::find("Victim"), nullptr);
            // This marker separates the call from its effects: switch_off and destroy must be
            // logged after it, not inside the callback.
            log.push_back("destroyed");
        };
    });
    // 0.01 s is too short for a physics step, so none appears in the log although the victim would
    // report it.
    h.frames(1, 0.01);
    // The victim comes after the killer in frame order: it gets no frame once destroyed, and is
    // switched off and told at the end of the frame.
    EXPECT_EQ(log, (Log{"killer.wake", "killer.switch_on", "victim.wake", "victim.switch_on",
                        "killer.first_frame", "victim.first_frame", "destroyed",
                        "victim.switch_off", "victim.destroy"}));
    EXPECT_EQ(h.world().roots().size(), 1u);
}

TEST(Lifecycle, DestroyingSelfAndParentInOneFrameFreesOnce) {
    Log log;
    test::Harness h(bare());
    h.build([&] {
        Node& parent = engine::create_node("P");
        auto& child = engine::create_node("C", &parent).add_component<Probe>(log, "c");
        child.on_frame_do = [&] {
            // The child is covered three times: by its own node, by its parent and as a component.
            // It must still be switched off and destroyed once. Using child after the first call
            // works because the memory is kept until the end of the frame.
            engine::destroy(child.node());
            engine::destroy(parent);
            engine::destroy(child);  // again, already gone: nothing
        };
    });
    h.frames(1);
    EXPECT_EQ(log, (Log{"c.wake", "c.switch_on", "c.first_frame", "c.switch_off", "c.destroy"}));
    EXPECT_TRUE(h.world().roots().empty());
}

TEST(Lifecycle, DelayedDestroyFollowsScaledTime) {
    Log log;
    test::Harness h(bare());
    Probe* p = nullptr;
    h.build([&] { p = &engine::create_node("N").add_component<Probe>(log, "n"); });
    // The one second delay counts scaled time: the 3 s at scale 0 add nothing, 0.9 s is still
    // short and 1.1 s is past it.
    engine::destroy(p->node(), 1.0);
    engine::Time::set_time_scale(0);
    h.seconds(3);
    EXPECT_NE(engine::find("N"), nullptr) << "held while the time scale is 0";
    engine::Time::set_time_scale(1);
    h.seconds(0.9);
    EXPECT_NE(engine::find("N"), nullptr);
    h.seconds(0.2);
    EXPECT_EQ(engine::find("N"), nullptr);
    EXPECT_EQ(log.back(), "n.destroy");
}

TEST(Lifecycle, SceneLoadKeepsMarkedNodes) {
    Log log;
    test::Harness h(bare());
    // The function builds the scene anew on each load and captures the log by reference, so the
    // log must live as long as the scene can be loaded.
    h.engine().scenes().register_scene("One", [&] {
        engine::create_node("Stage1").add_component<Probe>(log, "stage1");
        Node& music = engine::create_node("Music");
        music.add_component<Probe>(log, "music");
        engine::keep_across_loads(music);
    });
    h.engine().scenes().register_scene(
        "Two", [&] { engine::create_node("Stage2").add_component<Probe>(log, "stage2"); });
    h.load_scene("One");
    h.frames(1);
    log.clear();

    engine::load_scene("Two");
    EXPECT_EQ(engine::active_scene_name(), "One") << "a load takes effect at the end of the frame";
    h.frames(1);
    EXPECT_EQ(engine::active_scene_name(), "Two");
    // The old scene is torn down completely before the new one wakes, and the kept Music node logs
    // nothing. The new scene's first frame waits for the next frame.
    EXPECT_EQ(log, (Log{"stage1.switch_off", "stage1.destroy", "stage2.wake", "stage2.switch_on"}));
    ASSERT_NE(engine::find("Music"), nullptr);
    EXPECT_EQ(engine::find("Stage1"), nullptr);
    h.frames(1);
    EXPECT_EQ(log.back(), "stage2.first_frame");

    // Reload by its own name.
    log.clear();
    // Loading the active scene is not skipped as already loaded: Stage2 is destroyed and built
    // again.
    engine::load_scene(engine::active_scene_name());
    h.frames(1);
    EXPECT_EQ(log, (Log{"stage2.switch_off", "stage2.destroy", "stage2.wake", "stage2.switch_on"}));
}

TEST(Lifecycle, ReparentingIntoInactiveTreeSwitchesOff) {
    Log log;
    test::Harness h(bare());
    Node* hidden = nullptr;
    Node* n = nullptr;
    h.build([&] {
        hidden = &engine::create_node("Hidden");
        hidden->set_active(false);
        n = &engine::create_node("N");
        n->add_component<Probe>(log, "n");
    });
    h.frames(1);
    log.clear();
    // Moving under an inactive parent switches the component off during the call, while the node's
    // own active flag stays set. Moving back to the root switches it on again without a second
    // wake.
    n->set_parent(hidden);
    EXPECT_FALSE(n->active_in_tree());
    EXPECT_TRUE(n->active_self());
    n->set_parent(nullptr);
    EXPECT_EQ(log, (Log{"n.switch_off", "n.switch_on"}));
}

namespace {

// Leaves every frame hook but the late one empty.
class LateOnly : public engine::Component {
public:
    // Keeps the address of the log, which must outlive the component.
    LateOnly(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void on_late_frame() override { log_->push_back(name_ + ".late_frame"); }

private:
    // Borrowed from the test, not owned.
    Log* log_;
    std::string name_;
};

}  // namespace

// Components whose hooks are empty stop being called; the others keep their wake order frame
// after frame, through switching off and on and beside components added later.
TEST(Lifecycle, EmptyHooksLeaveTheOrderOfTheOthersAlone) {
    Log log;
    test::Harness h(bare());
    Probe* b = nullptr;
    h.build([&] {
        Node& n = engine::create_node("N");
        n.add_component<LateOnly>(log, "x");
        n.add_component<Probe>(log, "a", true);
        b = &n.add_component<Probe>(log, "b", true);
        n.add_component<LateOnly>(log, "y");
    });
    // Two frames get first_frame and the 0.02 s step out of the way. The third, at 0.03 s, then
    // holds no step, so only frame and late frame entries remain.
    h.frames(2, 0.01);
    log.clear();
    h.frames(1, 0.01);
    // The LateOnly components are missing from the frame pass but keep their places in the late
    // one: x was added first and y last.
    EXPECT_EQ(log, (Log{"a.frame", "b.frame", "x.late_frame", "a.late_frame", "b.late_frame",
                        "y.late_frame"}));

    // Switching b off and on must bring it back to its place between a and y, not to the end of
    // the order.
    b->set_enabled(false);
    h.frames(1, 0.01);
    b->set_enabled(true);
    engine::create_node("M").add_component<Probe>(log, "c", true);
    h.frames(1, 0.01);
    log.clear();
    h.frames(1, 0.01);
    // The sixth frame reaches 0.06 s and so holds a step. The later c comes last in each pass,
    // even after y.
    EXPECT_EQ(log, (Log{"a.physics_step", "b.physics_step", "c.physics_step", "a.frame", "b.frame",
                        "c.frame", "x.late_frame", "a.late_frame", "b.late_frame", "y.late_frame",
                        "c.late_frame"}));
}
