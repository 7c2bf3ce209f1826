#pragma once
// The start of a level in the race scene: the start grid placing the player car, the level's
// race director with its camera rig links, map and start cameras, the rig's start animation
// (whose events run T3 and Boost_ON), the rule objects the director switches on, the pre-race
// panel with its rows and texts, and the opponents made computer-driven, each parked on the grid
// until the director wakes it.

#include <vector>

#include "content/levels/course_builder.h"
#include "engine/core/scene.h"

class Olvex_UIController;
class RaceDirector;

namespace content {

/// The player's side of the scene that every level's director links to.
struct PlayerRig {
    /// The player's car object: it holds the seven models and shows one.
    engine::Node* carObject = nullptr;
    /// The shown model (named "Varnok", tagged "Player").
    engine::Node* shown = nullptr;
    engine::Node* cameraRig = nullptr;
    engine::Node* pivot = nullptr;
    engine::Node* camera = nullptr;
    engine::Node* controls = nullptr;
    Olvex_UIController* nos = nullptr;
    Olvex_UIController* gas = nullptr;
    std::vector<engine::Node*> nosEffects;
    engine::Node* cameraSpeedEffect = nullptr;
    engine::Node* nosScript = nullptr;
};

/// The director class each career level carries (1..15), by name; "" for any other number.
const char* level_director(int level);

/// Wires level `level`'s start under its root (its course already built as `layout`). Returns
/// the director, or null for a level without one (the tutorial).
RaceDirector* build_level_start(int level, engine::Node& root, const CourseLayout& layout,
                                const PlayerRig& rig);

}  // namespace content
