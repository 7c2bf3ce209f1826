#include "game/garage/CheckCar.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/Templates.h"

// Each entry is set once to its final state, so the shown model is never switched off and on
// again (which would restart its engine and end its routines).
void CheckCar::ShowOnly(const std::vector<engine::Ref<engine::Node>>& list, int index) {
    for (std::size_t i = 0; i < list.size(); ++i)
        links::set_active(list[i], static_cast<int>(i) == index);
}

void CheckCar::on_first_frame() {
    const int n = engine::Prefs::get_int(keys::Choose_Cars, 1);
    if (n < 1 || n > templates::CarCount) return;
    // A list shorter than the choice hides what it has and shows nothing it lacks.
    ShowOnly(Cars, n - 1);
    if (!CarLight.empty()) ShowOnly(CarLight, n - 1);
}
