#pragma once
// Bookkeeping of two score keys on the result panel: every race steps "ScoreUpdated1" through
// a cycle of five and writes the matching value into "ScoreUpdated". Nothing reads them.

#include "engine/core/scene.h"

class ScoreValue_Updater : public engine::Component {
public:
    /// The update is pending.
    bool Check_Updated_Score = false;

    /// The value "ScoreUpdated" takes at `step` of the cycle (1..5 and beyond), 0 below 1.
    static int UpdatedScore(int step);

    void on_first_frame() override;
    void on_frame() override;
};
