#pragma once
// The fifteen career levels and the tutorial level, each a course table (levels.cpp keeps the
// plan's table true: rule, environment, road, opponents and rule objects), and the one entry
// point that fills a level object with its course.

#include "content/levels/course_builder.h"
#include "content/levels/course_table.h"

namespace content {

inline constexpr int kCareerLevels = 15;
/// The tutorial level's number in the tables (it is the last entry of the level list).
inline constexpr int kTutorialLevel = 0;

/// Level `number`'s table (1..15, or kTutorialLevel); any other number reads the tutorial's.
const CourseTable& level_table(int number);

/// Writes the level given by --level N as the saved choice "StartRace", the first time it is
/// called in a run (later loads keep what the game saved since).
void apply_level_option();

/// Fills the level object `root` with level `number`'s course: the course, the opponents'
/// parked cars and the start grid's level name. `playerCar` is the player's car (1..7).
CourseLayout build_level(int number, engine::Node& root, int playerCar = 1);

}  // namespace content
