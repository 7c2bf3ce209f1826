#pragma once
// Helpers for the front end's scenes: clicks on controls by node, and a stand-in race scene so
// a race start does not build a whole course.

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SceneNames.h"
#include "tests/support/harness.h"

namespace test {

/// A touch down on `node`'s centre, a frame, the release there, and a frame.
inline void click(Harness& h, engine::Node& node) {
    const engine::Vec2 at = node.get_component<engine::UiRect>()->screen_center();
    engine::Input::inject_pointer(1, engine::PointerPhase::Began, at);
    h.frames(1);
    engine::Input::inject_pointer(1, engine::PointerPhase::Ended, at);
    h.frames(1);
}

/// The active node at `path` ("Level Canvas/Level GUI/..."); fails the test when missing.
inline engine::Node& node_at(const std::string& path) {
    engine::Node* n = engine::find(path);
    if (!n) ADD_FAILURE() << "no active node at " << path;
    return *n;
}

/// Replaces "PlayScene" with one empty node, for tests that only need the race to load.
inline void stand_in_race(Harness& h) {
    h.engine().scenes().register_scene(scenes::PlayScene,
                                       [] { engine::create_node("Stand-in Race"); });
}

}  // namespace test
