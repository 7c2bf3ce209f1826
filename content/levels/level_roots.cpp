#include "content/levels/level_roots.h"

#include "game/race/VarnokPosition.h"

namespace content {

std::string level_root_name(int n) {
    if (n == 1) return "Challenge 1";
    if (n == 3) return "Challenge 5 Desert";
    if (n == kTutorialLevelEntry) return "Tutorial Level";
    return "Level " + std::to_string(n);
}

// The courses are not laid yet: every root is its start grid component alone. The level name
// of the fence level is typed here, as the fence counter reads it; the two roots named above
// write their own name once their start grid places the car.
engine::Node& build_level_root(int n, engine::Node& parent) {
    engine::Node& root = engine::create_node(level_root_name(n), &parent);
    auto& grid = root.add_component<VarnokPosition>();
    if (n == 4) grid.levelName = "Challenge 10";
    root.set_active(false);
    return root;
}

}  // namespace content
