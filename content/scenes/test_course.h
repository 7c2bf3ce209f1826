#pragma once

namespace content {

/// "TestCourse": a long asphalt straight with sand and mud patches and a "sidewall" strip
/// beside it, a hilly terrain with a splat map, the player car `Varnok` and its chase camera.
void build_test_course();

/// The test course with car `number` (1..7) as the player car.
void build_test_course_with(int number);

}  // namespace content
