#pragma once
// The cars of a race as the "race" section of --report lists them: name, whether it is the
// player's, the waypoint its course tracker heads for and, for a computer-driven car, its laps.

#include <nlohmann/json.hpp>

namespace content {

/// Every car with a course tracker, in scene order.
nlohmann::json race_cars();

/// The "race" section of a course scene with no race director: the level and its cars.
void report_course_race(int level);

}  // namespace content
