#pragma once

namespace content {

/// "CourseTest": one career course (the level from --level, else the saved "StartRace", else
/// level 1; 0 is the tutorial's course) with the player car `Varnok`, its chase camera and the
/// race HUD's controls. --autodrive drives it along the waypoints.
void build_course_test();

/// The level a course scene plays: --level N (saved as "StartRace" the first time it is read),
/// else "StartRace"; a number outside 0..15 reads as level 1.
int chosen_level();

}  // namespace content
