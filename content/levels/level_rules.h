#pragma once
// The clocks and rule timers of a level, as the level plan gives them: the race clock on
// levels 1, 5-7, 9, 10 and 12-15, the checkpoint trial on 3, the fence countdown on 4 and the
// elimination rounds on 2, 8 and 11. Each sits on a hidden clock label of the level's own rule
// canvas, which the level's director switches on in its start chain; the elimination timer sits
// inside the level object it hides when the race ends, with the result table beside it.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace content {

struct CourseLayout;

/// What a level's rules link to in the rest of the scene (each may be null).
struct RuleScene {
    engine::Node* playerCar = nullptr;
    engine::Node* chaseCamera = nullptr;
    engine::Node* controls = nullptr;
    engine::Node* mapCamera = nullptr;
    engine::Node* course = nullptr;
    /// The parent of the opponent cars that race (knocked-out cars leave it).
    engine::Node* aiCars = nullptr;
    /// The opponents' names, for the elimination table.
    std::vector<std::string> roster;
};

/// The nodes a director switches on: the race clock (`gTime`) or the level's rule timer.
struct LevelRules {
    engine::Node* canvas = nullptr;
    engine::Node* gTime = nullptr;
    engine::Node* timer = nullptr;
    /// The result panel the clocks show when the race is lost or won.
    engine::Node* gameOver = nullptr;
};

/// The clock kind of career level `level`: "GameTime", "CheckPoints_Time",
/// "CheckPoints_Time_C10", "TimeTOEliminate", or "" (the tutorial).
const char* level_clock(int level);

/// Builds level `level`'s clock or rule timer on a rule canvas of its own, switched off.
LevelRules build_level_rules(int level, const RuleScene& scene);

/// The parts of the rules that live on the course: the trial's checkpoints chained in course
/// order to its clock (the first shown, each showing the next), and a switched-off ranking with
/// a place badge above every racing car (`playerCar` and the course's opponents), following
/// the course's waypoints. Returns the rankings, the player's first.
std::vector<engine::Node*> wire_course_rules(int level, const LevelRules& rules,
                                             const CourseLayout& layout, engine::Node* playerCar);

}  // namespace content
