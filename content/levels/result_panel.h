#pragma once
// The race's result panel "LevelComplete" that the finish line's gates open: its title, the win
// and lose parts, one row per racer (place, name, time), the result points' texts, and the
// "YouWin" and "YouLose" banners shown over the end camera; beside it the rate panel that the
// drift level's gate opens in its place until the player has rated.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Text;
}
class ScoreCheck;

namespace content {

struct ResultPanel {
    engine::Node* canvas = nullptr;
    /// "LevelComplete".
    engine::Node* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Node* win = nullptr;
    engine::Node* loose = nullptr;
    std::vector<engine::Text*> names;
    std::vector<engine::Text*> times;
    engine::Node* youWin = nullptr;
    engine::Node* youLose = nullptr;
    /// Shown by the drift level's gate when the drift points fall short.
    engine::Node* driftPoints = nullptr;
    /// The rate panel "RateUS", over the result panel.
    engine::Node* rate = nullptr;
    // The result points' texts, in ScoreCheck's order.
    std::vector<engine::Text*> points;
};

/// Builds the result panel under `parent` with one row per racer: the player first, then the
/// opponents named in `roster`. Everything starts hidden.
ResultPanel build_result_panel(engine::Node& parent, const std::vector<std::string>& roster);

/// Links `score`'s texts to the panel's points texts.
void link_score_texts(ScoreCheck& score, const ResultPanel& panel);

}  // namespace content
