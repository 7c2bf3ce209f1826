#pragma once
// The result board of the drift levels, on a trigger across the finish line. Its place,
// distance and time points are drawn when the level starts, by the one of three point tables
// the scene picks; when the player reaches the trigger, the drift total of that moment is added
// and the race pays: the plain total into "Coins", the doubled total into "Score" and
// "Score_Current". A lap recrosses the line, but the board pays once per race.

#include "engine/core/scene.h"

class DriftManager;

namespace engine {
class Text;
}

class DriftLevelScoreCheck : public engine::Component {
public:
    /// The drift display's final total.
    engine::Ref<engine::Text> TotalDriftScoreTextFinal;
    /// The drift scorer whose total the board pays.
    engine::Ref<DriftManager> myDriftScoreFinal;
    /// The base of the place points (100 once the board starts).
    int TotalAmount = 0;
    engine::Ref<engine::Text> Distance_Points;
    engine::Ref<engine::Text> Position_Points;
    engine::Ref<engine::Text> Drift_Points;
    engine::Ref<engine::Text> Time_Points;
    engine::Ref<engine::Text> Distance_Score;
    engine::Ref<engine::Text> Position_Score;
    engine::Ref<engine::Text> Drift_Score;
    engine::Ref<engine::Text> Time_Score;
    /// The player has reached the trigger and the points are due.
    static inline bool GameEnd = false;
    /// The doubled parts.
    int Dis_Score = 0;
    int Pos_Score = 0;
    int D_Score = 0;
    int T_Score = 0;
    engine::Ref<engine::Text> Total_Points;
    engine::Ref<engine::Text> Total_Score;
    /// Which point table applies (a later one overwrites an earlier one).
    bool Check1 = false;
    bool Check2 = false;
    bool Check3 = false;
    int check_PositionPoints = 0;
    int check_Distance_Points = 0;
    int check_Drift_Points = 0;
    int Total = 0;
    int check_Time_Points = 0;
    /// The doubled total.
    int Total_ScoreCount = 0;

    /// The board has paid this race's points.
    bool Paid() const { return paid_; }

    void on_first_frame() override;
    void on_frame() override;
    void on_trigger_begin(engine::Collider& other) override;

private:
    int DriftTotal() const;
    void ShowDrift(bool logged);
    void ShowParts(bool logged);
    void Pay();
    bool paid_ = false;
};
