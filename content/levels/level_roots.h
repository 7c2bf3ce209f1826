#pragma once
// The level objects of the race scene: one root per career level and the tutorial level, each
// carrying its start grid component (VarnokPosition). A root may hold a child named
// "StartPoint" whose pose is where the player car starts.

#include <string>

#include "engine/core/scene.h"

namespace content {
struct PlayerRig;
}

namespace content {

/// The tutorial level's place in the level list (1-based): after the fifteen career levels.
inline constexpr int kTutorialLevelEntry = 16;
/// The child of a level root that marks the player car's start pose.
inline constexpr const char* kStartPointName = "StartPoint";

/// The name of level `n`'s root: "Challenge 1", "Level 2", "Challenge 5 Desert" (level 3),
/// "Level 4" ... "Level 15", and "Tutorial Level" for kTutorialLevelEntry.
std::string level_root_name(int n);

/// Builds level `n`'s root (1..15, or kTutorialLevelEntry) under `parent`, switched off: the level
/// activator switches on the one that is played. With `course`, the root holds the level's
/// course and its "StartPoint" and, given the player's `rig`, its start grid, director and
/// opponents wired to it (level_start.h).
engine::Node& build_level_root(int n, engine::Node& parent, bool course = false,
                               const PlayerRig* rig = nullptr);

/// The entry of the level list the level activator will switch on at this load, by the same
/// saved keys it reads ("EndTutorial" 0: the tutorial level; else "StartRace" 1..15), or 0 for
/// none. Only that level's course is built: another level is only played after a new load.
int level_to_activate();

}  // namespace content
