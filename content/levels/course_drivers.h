#pragma once
// What the computer drivers need of a built course: the waypoint container on the waypoint set
// tagged "PlayerPath", a brake zone on each brake-zone trigger, and each parked opponent given
// its driver and course tracker (still parked: the race director, or a test scene, releases
// it).

#include "content/levels/course_builder.h"
#include "content/levels/course_table.h"

class Olvex_AIWaypointsContainer;

namespace content {

/// Wires `layout`'s course (level `table`) for the drivers. Returns the course's container.
Olvex_AIWaypointsContainer& wire_course_drivers(const CourseTable& table,
                                                const CourseLayout& layout);

/// Releases the parked opponents at once (for scenes with no start chain).
void release_opponents(const CourseLayout& layout);

}  // namespace content
