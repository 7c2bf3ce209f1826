/*
 * Shows Car1 on the first frame and lets a timer swap it for Car2.
 */
#include "game/race/ActiveAnim.h"

#include "game/common/SceneLinks.h"

void ActiveAnim::on_first_frame() {
    links::set_active(Car1, true);
    call_later("Swap", Time);
}

void ActiveAnim::Swap() {
    links::set_active(Car2, true);
    links::set_active(Car1, false);
}
