#pragma once
// A career course raced on its own, without the race scene: the level's course with its parked
// opponents released to their computer drivers, and the player's car on the waypoint driver of
// headless runs pressing the on-screen controls, as tests and benchmarks race it.

#include "content/levels/levels.h"
#include "tests/support/harness.h"

namespace content {
class WaypointAutodrive;
}

namespace test {

/// Loads a scene holding level `level`'s course and starts the race on it; returns the course.
content::CourseLayout race_on_course(Harness& h, int level);

/// Loads the race scene on level `level` in car `car`, after the tutorial, with the player's car
/// on the waypoint driver (left running past the finish); returns the driver.
content::WaypointAutodrive& autodrive_race(Harness& h, int level, int car);

}  // namespace test
