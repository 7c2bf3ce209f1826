/*
 * Schedules the switch-on by name with no delay, so the string must match the method.
 */
#include "game/race/CheckEnvironment.h"

#include "game/common/SceneLinks.h"

void CheckEnvironment::on_first_frame() { call_later("ShowScenery", 0); }

void CheckEnvironment::ShowScenery() {
    links::set_active(City1, true);
    links::set_active(Mountain, true);
}
