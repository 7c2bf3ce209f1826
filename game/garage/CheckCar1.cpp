/*
 * Shows one car model through CheckCar::ShowOnly and then picks an arrow, both from the saved car
 * choice.
 */
#include "game/garage/CheckCar1.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/Templates.h"
#include "game/garage/CheckCar.h"

void CheckCar1::on_first_frame() {
    const int n = engine::Prefs::get_int(keys::Choose_Cars, 0);
    if (n >= 1 && n <= templates::CarCount) CheckCar::ShowOnly(Cars, n - 1);
    // Runs even when the choice is out of range, so the arrows are still set while the models stay
    // untouched.
    ChooseArrow();
}

void CheckCar1::ChooseArrow() {
    if (node().tag() != PlayerParent || ArrowList.empty()) return;
    const int n = engine::Prefs::get_int(keys::Choose_Cars, 0);
    const bool seventh = n == templates::CarCount;
    // A one-entry list has no arrow for car 7: it is only hidden then.
    links::set_active(ArrowList[0], !seventh);
    if (ArrowList.size() > 1) links::set_active(ArrowList[1], seventh);
}
