/*
 * Shows the first dot at the start, then from the first frame schedules one swap to the second.
 */
#include "game/front_end/Dots.h"

#include "game/common/SceneLinks.h"

void Dots::on_first_frame() { links::set_active(Dot1, true); }

void Dots::on_frame() {
    // Frames keep coming, so without this latch each one would schedule another T1.
    if (updated_) return;
    updated_ = true;
    call_later("T1", 0.2);
}

void Dots::T1() {
    links::set_active(Dot1, false);
    links::set_active(Dot2, true);
}
