/*
 * Works out a race's points in two passes. on_first_frame draws the parts and shows a preliminary
 * board through ShowParts; on_trigger_begin later raises GameEnd, and on_frame then calls Pay if a
 * table is chosen, which refreshes the drift part and writes the saved totals. The place, distance
 * and time parts and their doubles stay in members between the passes, so Pay relies on ShowParts
 * having run.
 */
#include "game/race/DriftLevelScoreCheck.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/DriftManager.h"
#include "game/race/SelectLevel.h"

using engine::Prefs;

namespace {

void show(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}
void show(const engine::Ref<engine::Text>& text, int value) { show(text, std::to_string(value)); }

// The car's colliders sit on untagged parts of it: the nearest tagged object up the tree says
// whose car touched.
bool is_player(const engine::Node& n) {
    // The nearest tag decides: a part with another tag below a Player node does not count as the
    // player, and a chain with no tag at all gives false.
    for (const engine::Node* p = &n; p; p = p->parent())
        if (p->tag() != "Untagged") return p->tag() == tags::Player;
    return false;
}

}  // namespace

int DriftLevelScoreCheck::DriftTotal() const {
    const DriftManager* m = myDriftScoreFinal.get();
    // The cast drops the fraction, so 120.9 counts as 120; without a scorer the drift is worth 0.
    return m ? static_cast<int>(m->totalDriftScore) : 0;
}

void DriftLevelScoreCheck::on_first_frame() {
    // The flag is static and outlives a single board, so a value left by an earlier one must be
    // cleared here.
    GameEnd = false;
    TotalAmount = 100;
    if (Check1) {
        check_PositionPoints = 50 - 25;
        check_Distance_Points = engine::Random::range(250, 650) - 10;
        check_Time_Points = 100;
        check_Drift_Points = DriftTotal();
        ShowParts(true);
    }
    // This table sets no time points: they stay 0, or 100 if Check1 ran as well.
    if (Check2) {
        check_PositionPoints = TotalAmount / 4;
        check_Distance_Points = engine::Random::range(250, 500);
        check_Drift_Points = DriftTotal();
        ShowParts(false);
    }
    if (Check3) {
        // Integer division: 100 / 6 gives 16.
        check_PositionPoints = TotalAmount / 6;
        check_Distance_Points = engine::Random::range(250, 400);
        check_Time_Points = 100;
        check_Drift_Points = DriftTotal();
        ShowParts(false);
    }
}

// The final drift text stands for the drift points; the first table also logs it.
void DriftLevelScoreCheck::ShowDrift(bool logged) {
    if (check_Drift_Points <= 0) return;
    const engine::Text* final_text = TotalDriftScoreTextFinal.get();
    const std::string text = final_text ? final_text->text : std::to_string(check_Drift_Points);
    show(Drift_Points, text);
    if (logged) engine::log::info("my drift points are " + text);
}

void DriftLevelScoreCheck::ShowParts(bool logged) {
    show(Distance_Points, check_Distance_Points);
    ShowDrift(logged);
    D_Score = 2 * check_Drift_Points;
    Total = check_PositionPoints + check_Distance_Points + check_Drift_Points + check_Time_Points;
    Dis_Score = 2 * check_PositionPoints;
    Pos_Score = 2 * check_Distance_Points;
    T_Score = 2 * check_Time_Points;
    show(Distance_Score, Dis_Score);
    show(Position_Score, Pos_Score);
    if (check_Drift_Points > 0) show(Drift_Score, D_Score);
    show(Time_Score, T_Score);
    Total_ScoreCount = Dis_Score + Pos_Score + D_Score + T_Score;
    show(Total_Score, Total_ScoreCount);
    show(Total_Points, Total);
}

void DriftLevelScoreCheck::on_trigger_begin(engine::Collider& other) {
    if (paid_ || !is_player(other.node())) return;
    // Only raises the flag; the payment waits for on_frame, so updateScroe is called before the
    // saved totals change.
    GameEnd = true;
    if (SelectLevel* level = SelectLevel::scoreInstance.get()) level->updateScroe();
}

void DriftLevelScoreCheck::on_frame() {
    if (!GameEnd || paid_) return;
    if (!Check1 && !Check2 && !Check3) return;
    Pay();
}

void DriftLevelScoreCheck::Pay() {
    paid_ = true;
    GameEnd = false;
    check_Drift_Points = DriftTotal();
    ShowDrift(Check1);
    D_Score = 2 * check_Drift_Points;
    Total = check_PositionPoints + check_Distance_Points + check_Drift_Points + check_Time_Points;
    if (check_Drift_Points > 0) show(Drift_Score, D_Score);
    // Example for the second table alone: place 25, distance 300, drift 120 and time 0 make Total
    // 445, and the doubles 50 + 600 + 240 + 0 make 890, so Coins gains 445 and both score keys
    // gain 890.
    Total_ScoreCount = Dis_Score + Pos_Score + D_Score + T_Score;
    Prefs::set_int(keys::Score_Current, Prefs::get_int(keys::Score_Current, 0) + Total_ScoreCount);
    Prefs::set_int(keys::Score, Prefs::get_int(keys::Score, 0) + Total_ScoreCount);
    Prefs::set_int(keys::Coins, Prefs::get_int(keys::Coins, 0) + Total);
    show(Total_Score, Total_ScoreCount);
    show(Total_Points, Total);
}
