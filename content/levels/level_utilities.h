#pragma once
// The small helpers of a level object: the pose keepers of its finish line, end camera,
// checkpoints and start line; the first-frame switches of its course, scenery and sky; the start
// camera's far distance while the player is on the grid; the sparks of opponents crossing the
// line and the clearing of their arrival pulses; level 1's retiring of the last place's gate
// once the player has a place; and the components that only hold data for the scene.

#include "content/levels/course_builder.h"
#include "engine/core/scene.h"

class RaceDirector;

namespace content {

struct PlayerRig;

/// Places them on level `level`'s root once its start and finish line are wired.
void place_level_utilities(int level, engine::Node& root, const CourseLayout& layout,
                           const PlayerRig& rig, RaceDirector& d);

}  // namespace content
