/*
 * Checks loading a scene in the background while another one stays active. The fixture registers
 * two scenes, each with one probe, and loads the first; the tests then step frames and watch
 * progress, the active scene's name and the probes' log.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/support/harness.h"

using test::Log;
using test::Probe;

namespace {

struct Fixture {
    Log log;
    test::Harness h{test::bare()};
    Fixture() {
        h.engine().scenes().register_scene(
            "Menu", [this] { engine::create_node("Menu").add_component<Probe>(log, "menu"); });
        h.engine().scenes().register_scene(
            "Race", [this] { engine::create_node("Race").add_component<Probe>(log, "race"); });
        h.load_scene("Menu");
        h.frames(1);
        // Drops the first scene's own start-up lines, so the log holds only what the tested load
        // causes.
        log.clear();
    }
};

}  // namespace

TEST(AsyncLoad, ProgressHeldActivationAndTheFrameItIsAllowed) {
    Fixture f;
    auto load = engine::load_scene_async("Race");
    ASSERT_TRUE(load);
    // Must be set before the next frames run, as activation is allowed by default.
    load->allow_activation = false;
    EXPECT_FLOAT_EQ(load->progress(), 0.f);
    f.h.frames(1);
    // Progress stops at 0.9 while activation is held; the last tenth comes with the switch itself.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    f.h.frames(50);
    EXPECT_FALSE(load->is_done());
    EXPECT_EQ(engine::active_scene_name(), "Menu");
    EXPECT_TRUE(f.log.empty());

    load->allow_activation = true;
    f.h.frames(1);
    EXPECT_TRUE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(engine::active_scene_name(), "Race");
    // The old scene is torn down completely before the new one wakes, all within one frame.
    EXPECT_EQ(f.log, (Log{"menu.switch_off", "menu.destroy", "race.wake", "race.switch_on"}));
}

TEST(AsyncLoad, AllowedFromTheStartActivatesOnTheNextFrame) {
    Fixture f;
    auto load = engine::load_scene_async("Race");
    f.h.frames(1);
    EXPECT_FALSE(load->is_done());
    // The first frame finishes loading and the second activates.
    f.h.frames(1);
    EXPECT_TRUE(load->is_done());
}

TEST(AsyncLoad, UnknownSceneIsAnErrorAndNothingChanges) {
    Fixture f;
    f.h.expect_error("scene \"Nowhere\" is not registered");
    EXPECT_EQ(engine::load_scene_async("Nowhere"), nullptr);
    f.h.expect_error("scene \"Nowhere\" is not registered");
    engine::load_scene("Nowhere");
    f.h.frames(2);
    EXPECT_EQ(engine::active_scene_name(), "Menu");
}
