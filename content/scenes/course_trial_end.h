#pragma once
// The ends of a drive on the course scene, which runs no race: the finish gate is a plain win
// trigger (the end camera, "YouWin", then the course-complete panel) and the zone below the
// course a plain lose trigger (then the game-over panel). Both panels lead back to the menu.

#include "content/levels/course_builder.h"
#include "engine/core/scene.h"

namespace content {

/// Wires them for `car` with its chase camera rig `chase` and its on-screen `controls`.
void add_course_trial_ends(const CourseLayout& layout, engine::Node& car, engine::Node& chase,
                           engine::Node* controls);

}  // namespace content
