#include "content/levels/level_roots.h"

#include "content/levels/level_start.h"
#include "content/levels/levels.h"
#include "content/levels/tutorial_level.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/race/VarnokPosition.h"

namespace content {

std::string level_root_name(int n) {
    if (n == 1) return "Challenge 1";
    if (n == 3) return "Challenge 5 Desert";
    if (n == kTutorialLevelEntry) return "Tutorial Level";
    return "Level " + std::to_string(n);
}

// Every root carries its start grid component. The level name of the fence level is typed
// here, as the fence counter reads it; the two roots named above write their own name once
// their start grid places the car.
engine::Node& build_level_root(int n, engine::Node& parent, bool course, const PlayerRig* rig) {
    engine::Node& root = engine::create_node(level_root_name(n), &parent);
    auto& grid = root.add_component<VarnokPosition>();
    if (n == 4) grid.levelName = "Challenge 10";
    if (course) {
        const int number = n == kTutorialLevelEntry ? kTutorialLevel : n;
        const CourseLayout layout =
            build_level(number, root, engine::Prefs::get_int(keys::Choose_Cars, 1));
        engine::Node& start = engine::create_node(kStartPointName, &root);
        start.transform().set_position(layout.startPosition);
        start.transform().set_euler_angles(layout.startEuler);
        if (rig) build_level_start(number, root, layout, *rig);
        if (rig && number == kTutorialLevel) build_tutorial_level(root, *rig);
    }
    root.set_active(false);
    return root;
}

int level_to_activate() {
    if (engine::Prefs::get_int(keys::EndTutorial, 0) == 0) return kTutorialLevelEntry;
    const int n = engine::Prefs::get_int(keys::StartRace, 0);
    return n >= 1 && n <= kCareerLevels ? n : 0;
}

}  // namespace content
