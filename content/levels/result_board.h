#pragma once
// The board on a level's result panel ("LevelComplete"): the place line, Next, Last, the level
// skip by a rewarded video, the score-doubling button, the no-internet panel, the notices that
// no video is ready, the in-house promotion link, the bookkeeping of the score keys and the
// board's own points column (the flat points of the rule levels, the drift board's points and
// doubled score). On the drift levels it also lays the drift board's trigger across the finish
// line.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene.h"

class DoubleScore;
class DriftLevelScoreCheck;
class DriftManager;
class NextCode;
class ScoreCheck;

namespace engine {
class Text;
}

namespace content {

/// The career levels whose result panel carries the drift board.
bool has_drift_board(int level);

/// What the board links to outside its panel (each may be null).
struct ResultBoardScene {
    /// The career level the panel belongs to (1..15).
    int level = 0;
    /// The level's finish line: the drift board's trigger goes across it.
    engine::Node* finishLine = nullptr;
    /// The drift scoring whose total the drift board pays.
    DriftManager* drift = nullptr;
};

/// What the board built.
struct ResultBoard {
    NextCode* next = nullptr;
    DoubleScore* doubling = nullptr;
    /// The board's own score object, which pays the rule levels' flat points.
    ScoreCheck* score = nullptr;
    /// On the drift levels only.
    DriftLevelScoreCheck* driftBoard = nullptr;
    engine::Node* internetPanel = nullptr;
    engine::Node* videoNotice = nullptr;
    engine::Node* promotion = nullptr;
};

/// Puts the board on `level_complete_panel` (a node of a screen canvas, hidden until a gate
/// shows it).
ResultBoard add_result_board(engine::Node& level_complete_panel, const ResultBoardScene& scene);

/// Links the drift board under `root` (when the level has one) to the drift scoring, for a
/// scene that makes the scoring after the level.
void link_result_board_drift(engine::Node& root, DriftManager* drift);

/// The result points paid in the running race, summed over the gates and boards that paid:
/// {"place", "distance", "drift", "time", "total"}; null before any paid.
nlohmann::json paid_result_points();

/// Opens the in-house promotion's store page.
class OpenPromotion : public engine::Component {
public:
    std::string url;
    void Open();
    ENGINE_METHODS(OpenPromotion, Open)
};

}  // namespace content
