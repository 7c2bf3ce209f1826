#pragma once
// Opponents: a built car made computer-driven, and the course trackers every racing car needs.

#include "engine/core/scene.h"

class Olvex_AICarController;
class Olvex_AIWaypointsContainer;
class currentwaypoint;

namespace content {

/// Gives a built car a course tracker on `course` (the player car finds its own course, the
/// one tagged "PlayerPath", at its first frame). `smart` joins the rubber band.
currentwaypoint& add_course_tracker(engine::Node& car, Olvex_AIWaypointsContainer* course,
                                    bool smart = true);

/// Makes a built car an opponent driven by the computer on `course`: its driver, its course
/// tracker and, as its first child, the boost effect the rubber band shows (hidden at start).
Olvex_AICarController& make_opponent(engine::Node& car, Olvex_AIWaypointsContainer* course);

/// The player car's wrong-way warning and course tracker.
void add_player_course_tracking(engine::Node& car);

}  // namespace content
