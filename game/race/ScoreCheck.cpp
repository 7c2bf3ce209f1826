#include "game/race/ScoreCheck.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/race/GameTime.h"
#include "game/race/SelectLevel.h"

using engine::Prefs;

namespace {

void show(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.get()) t->text = std::to_string(value);
}

bool pays_flat_points(int level) {
    return level == 2 || level == 11 || level == 3 || level == 8 || level == 4;
}

}  // namespace

int ScoreCheck::PlacePoints(int place) {
    if (place < 0) return 400;
    const int points = (6 - place) * 80;
    return points > 0 ? points : 0;
}

void ScoreCheck::calculateScore(int place) {
    // A race lost on the clock still earns a little time: a clock at 0 or below counts as one
    // second left. The live clock is left as it is, so it does not count down again. A level
    // without a race clock earns no time points.
    int timePoints = 0;
    if (GameTime* clock = GameTime::timeInstance.get())
        timePoints = 3 * std::max(clock->Seconds, 1);
    Pay(place, timePoints);
}

void ScoreCheck::calculateScore2(int place) {
    Pay(place, 150);
    engine::log::debug(engine::cat("check_Time_Points: ", check_Time_Points));
    engine::log::debug(engine::cat("Total_Points: ", Total));
    if (SelectLevel* level = SelectLevel::scoreInstance.get()) level->updateScroe();
}

void ScoreCheck::setScore() {
    if (pays_flat_points(Prefs::get_int(keys::StartRace, 0))) calculateScore2(1);
}

void ScoreCheck::Pay(int place, int timePoints) {
    check_PositionPoints = PlacePoints(place);
    check_Distance_Points = engine::Random::range(200, 400);
    check_Drift_Points = engine::Random::range(20, 120);
    check_Time_Points = timePoints;

    if (check_Drift_Points > 0) show(Drift_Points, check_Drift_Points);
    show(Time_Points, check_Time_Points);
    Total = check_PositionPoints + check_Distance_Points + check_Drift_Points + check_Time_Points;
    // The board's score column shows the place and distance points crossed over.
    show(Distance_Score, check_PositionPoints);
    show(Position_Score, check_Distance_Points);
    if (check_Drift_Points > 0) show(Drift_Score, check_Drift_Points);
    show(Position_Points, check_PositionPoints);
    show(Distance_Points, check_Distance_Points);
    show(Total_Points, Total);

    Prefs::set_int(keys::Coins, Prefs::get_int(keys::Coins, 0) + Total);
}
