#pragma once
// The result points of a race: place, distance, drift and time points, written into the result
// panel's texts and paid into "Coins". Every finish and lose gate carries one (the gate calls
// calculateScore with the player's place), and the result board pays the flat points of the
// rule levels through the one on its score object.

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class ScoreCheck : public engine::Component {
public:
    int TotalAmount = 0;
    int Double = 0;
    int Total_ScoreCount = 0;

    engine::Ref<engine::Text> Distance_Points;
    engine::Ref<engine::Text> Position_Points;
    engine::Ref<engine::Text> Drift_Points;
    engine::Ref<engine::Text> Time_Points;
    engine::Ref<engine::Text> Distance_Score;
    engine::Ref<engine::Text> Position_Score;
    engine::Ref<engine::Text> Drift_Score;
    engine::Ref<engine::Text> Time_Score;
    engine::Ref<engine::Text> Total_Points;
    engine::Ref<engine::Text> Total_Score;

    static inline bool ScoreDouble = false;
    engine::Ref<engine::Node> DoubleScoreButton;
    bool Check1 = false;
    bool Check2 = false;
    bool Check3 = false;
    bool DisplayScore = false;

    /// The last result's total and its four parts.
    int Total = 0;
    int check_PositionPoints = 0;
    int check_Distance_Points = 0;
    int check_Drift_Points = 0;
    int check_Time_Points = 0;
    int Total_Double = 0;

    /// Place points for a 0-based place: 480 for the winner down to 80 for sixth, 400 for a
    /// place below 0, and never below 0 (a seventh place must not take coins away).
    static int PlacePoints(int place);

    /// Pays the result of the player's 0-based place, with time points from the race clock.
    void calculateScore(int place);
    /// The flat variant: time points always 150; refreshes the race coin label.
    void calculateScore2(int place);
    /// The rule levels without a finish order (2, 3, 4, 8 and 11) pay the flat second place.
    void setScore();

private:
    void Pay(int place, int timePoints);
};
