/*
 * Lifts one car body at the first frame by its saved suspension level.
 */
#include "game/garage/CheckCar1Suspension.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"

void CheckCar1Suspension::on_first_frame() {
    const int n = engine::Prefs::get_int(keys::Car_Chk_Sus, 0);
    if (n < 1 || n > 7 || n > static_cast<int>(CarSuspensionBody.size())) return;
    const int level = engine::Prefs::get_int(keys::Car_Suspension(n), 0);
    if (level < 1 || level > 10) return;
    // Level 4 gives a local y of 0.04. The whole local position is replaced, so x and z become 0.
    if (engine::Node* body = CarSuspensionBody[static_cast<std::size_t>(n - 1)].get())
        body->transform().set_local_position({0, 0.01f * static_cast<float>(level), 0});
}
