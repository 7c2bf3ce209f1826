/*
 * Turns the saved level number into one flag that drives both roads in opposite ways, so they
 * never agree: 6 gives desert, 7 or a missing number city.
 */
#include "game/race/SelectRoad.h"

#include <algorithm>
#include <array>

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

bool SelectRoad::IsDesertLevel(int level) {
    static constexpr std::array<int, 6> kDesert{3, 6, 10, 11, 13, 15};
    return std::find(kDesert.begin(), kDesert.end(), level) != kDesert.end();
}

void SelectRoad::on_first_frame() {
    const bool desert = IsDesertLevel(engine::Prefs::get_int(keys::StartRace, 0));
    links::set_active(desertRoad, desert);
    links::set_active(cityRoad, !desert);
}
