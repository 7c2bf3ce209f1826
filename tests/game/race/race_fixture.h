#pragma once
// The race scene loaded from saved keys, with helpers that click its buttons through the
// pointer path and read which of its objects are shown.

#include <map>
#include <string>

#include "engine/app/press_schedule.h"
#include "engine/prefs/prefs.h"
#include "game/race/SelectLevel.h"
#include "tests/support/harness.h"

namespace test {

class RaceRun {
public:
    /// Writes `keys` (an absent key stays absent), loads "PlayScene" and runs `frames` frames.
    explicit RaceRun(const std::map<std::string, int>& keys = {}, int frames = 2) {
        for (const auto& [k, v] : keys) engine::Prefs::set_int(k, v);
        h.load_scene("PlayScene");
        h.frames(frames);
    }

    /// Clicks the active button named `name` as a player would, and runs the frame after.
    void click(const std::string& name) {
        engine::PressSchedule press(h.engine(), {{name, 0}});
        h.frames(3);
    }

    /// A node at `path` (a name, or a path from a root) is shown.
    static bool shown(const std::string& path) { return engine::find(path) != nullptr; }

    /// The first node named `name`, shown or hidden; null when there is none.
    static engine::Node* node(const std::string& name) {
        engine::Node* found = nullptr;
        engine::Engine::current().world().for_each_node(true, [&](engine::Node& n) {
            if (!found && n.name() == name) found = &n;
        });
        return found;
    }
    /// The node named `name` is switched on itself (whatever its parents are).
    static bool on(const std::string& name) {
        engine::Node* n = node(name);
        return n && n->active_self();
    }

    /// The name of the one switched-on entry of the level list, or "" when none is.
    static std::string active_level() {
        SelectLevel* activator = SelectLevel::scoreInstance.get();
        if (!activator) return "";
        for (const auto& level : activator->Levels)
            if (level && level->active_self()) return level->name();
        return "";
    }

    Harness h;
};

}  // namespace test
