/*
 * Mirrors each arrow by negating its local x scale, once at the start, since a second pass would
 * turn it back; unset entries are skipped.
 */
#include "game/player_car/ReversePosition.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"

void ReversePosition::on_first_frame() {
    const int level = engine::Prefs::get_int(keys::StartRace, 0);
    if (level != 3 && level != 9) return;
    for (auto& arrow : arrowList) {
        if (!arrow) continue;
        engine::Vec3 s = arrow->transform().local_scale();
        s.x = -s.x;
        arrow->transform().set_local_scale(s);
    }
}
