#pragma once
// What the computer drivers need of a built course: the waypoint container on the waypoint set
// tagged "PlayerPath", a brake zone on each brake-zone trigger, and each parked opponent given
// its driver and course tracker (still parked: the race director, or a test scene, releases
// it).

#include "content/levels/course_builder.h"
#include "content/levels/course_table.h"

class Olvex_AIWaypointsContainer;

namespace content {

/// Career levels up to this one give the drivers brake zones. From the next level on, the
/// rubber band sets the cap of every zone an opponent near the player is in to 0, which is
/// full brake and no gas until it leaves the zone: a zone there would stop such an opponent
/// for good, so those courses keep the triggers but no brake zone on them.
inline constexpr int kLastLevelWithBrakeZones = 15;

/// Wires `layout`'s course (level `table`) for the drivers. Returns the course's container.
Olvex_AIWaypointsContainer& wire_course_drivers(const CourseTable& table,
                                                const CourseLayout& layout);

/// Releases the parked opponents at once (for scenes with no start chain).
void release_opponents(const CourseLayout& layout);

}  // namespace content
