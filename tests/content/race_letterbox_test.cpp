// The race intro's letterbox is only a picture: while it shows over the race, the pause button
// under its top bar and the handbrake under its bottom bar still take taps.

#include <gtest/gtest.h>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/common/SavedKeys.h"
#include "tests/game/race/race_fixture.h"

TEST(RaceLetterbox, TapsGoThroughTheBarsWhileTheyShow) {
    test::Harness h;
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, 5);
    h.load_scene("PlayScene");
    engine::Node* bars = test::RaceRun::node("Letterbox");
    ASSERT_NE(bars, nullptr);
    for (int i = 0; i < 300 && !bars->active_in_tree(); ++i) h.frames(1);
    ASSERT_TRUE(bars->active_in_tree());
    // The pause button sits under the top bar and the handbrake under the bottom one.
    struct Row {
        const char* bar;
        const char* control;
    };
    for (const Row& r :
         {Row{"Top", "Race HUD/HUD/Pause"}, Row{"Bottom", "UICanvas/Controls/Handbrake"}}) {
        SCOPED_TRACE(r.bar);
        engine::Node* bar = bars->find_child(r.bar);
        engine::Node* control = engine::find(r.control);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(control, nullptr);
        const engine::Vec2 centre = control->get_component<engine::UiRect>()->screen_center();
        const engine::Vec2 edge = bar->get_component<engine::UiRect>()->screen_center();
        engine::Vec2 at{centre.x, edge.y};
        EXPECT_EQ(engine::UiSystem::current()->raycast(at), control);
    }
}
