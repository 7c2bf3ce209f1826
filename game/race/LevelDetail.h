#pragma once
// The cells of the pre-race table: one entry per row in each of the three arrays.

#include <vector>

#include "engine/core/scene.h"

struct LevelDetail {
    /// The place cells.
    std::vector<engine::Ref<engine::Node>> playerIndex;
    /// The name cells.
    std::vector<engine::Ref<engine::Node>> playerName;
    /// The time cells.
    std::vector<engine::Ref<engine::Node>> playertime;
};
