/*
 * Sets all five parts without reading a level or a setting, overriding the active state they had
 * before.
 */
#include "game/race/Check_Track.h"

#include "game/common/SceneLinks.h"

void Check_Track::on_first_frame() {
    links::set_active(Track_T, true);
    links::set_active(Track_F, false);
    links::set_active(Track_F2, false);
    links::set_active(Next_T, true);
    links::set_active(Next_F, false);
}
