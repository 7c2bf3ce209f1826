#pragma once
// The finish line of a level in the race scene: each gate of the course's chain gets its gate
// component (the finish gate first, a lose gate for every following place), its ScoreCheck, and
// one arrival counter per opponent, each opponent tagged for its counter; beside them the end
// camera, the finish particles and the result panel with its banners and the rate panel.

#include <string>
#include <vector>

#include "content/levels/course_builder.h"
#include "engine/core/scene.h"

class RaceDirector;

namespace content {

struct PlayerRig;

/// The gate classes of each director's levels: {finish gate, lose gate}.
struct GateClasses {
    const char* finish;
    const char* lose;
};
GateClasses gate_classes(const std::string& director);

/// The tag of opponent `k` (0-based): "Enemy", "Enemy2", "Enemy3", "Enemy4".
const char* opponent_tag(std::size_t k);

/// Wires level `level`'s finish line (its course built as `layout`, its start as `d`).
void wire_finish_gates(int level, engine::Node& root, const CourseLayout& layout,
                       const PlayerRig& rig, RaceDirector& d);

/// The drift display's canvas, which the drift level's gates switch off at the finish.
void link_gate_drift_canvas(engine::Node& root, engine::Node* driftCanvas);

/// What the running race's finish line shows: "finished", "lost" or "" while it shows no
/// result yet; and the names of its open panels.
std::string finish_outcome();
std::vector<std::string> finish_panels();

}  // namespace content
