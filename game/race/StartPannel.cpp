/*
 * Opens the start panels on the first frame and lets ShowControls make the timed swap; Next and
 * Start_Point stay on through it.
 */
#include "game/race/StartPannel.h"

#include "game/common/SceneLinks.h"

void StartPannel::on_first_frame() {
    links::set_active(Next, true);
    links::set_active(Start_Pannel, true);
    links::set_active(Start_Point, true);
    call_later("ShowControls", Time);
}

void StartPannel::ShowControls() {
    links::set_active(ControlButtons, true);
    links::set_active(Time_Pannel, true);
    links::set_active(Start_Pannel, false);
}
