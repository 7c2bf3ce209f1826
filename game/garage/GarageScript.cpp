/*
 * Restores normal time before hiding the loading screen, whenever the component is switched on.
 */
#include "game/garage/GarageScript.h"

#include "engine/core/time.h"
#include "game/common/SceneLinks.h"

void GarageScript::on_switch_on() {
    engine::Time::set_time_scale(1);
    links::set_active(loadingScene, false);
}
