/*
 * Check is static, so other code can ask for the restoration without holding this component;
 * on_frame serves the request once.
 */
#include "game/player_car/CarSpeed.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_CarControllerV3.h"

float CarSpeed::BaseSpeed(int car) {
    static constexpr float kBase[7] = {160, 180, 200, 220, 240, 260, 280};
    // Car n sits at index n - 1: car 3 reads 200, which the default offset of 4.5 turns into 900.
    return car >= 1 && car <= 7 ? kBase[car - 1] : 0;
}

void CarSpeed::on_first_frame() { Check = true; }

Olvex_CarControllerV3* CarSpeed::Car() const {
    engine::Node* n = Varnok.get();
    if (!n) return nullptr;
    if (auto* own = n->get_component<Olvex_CarControllerV3>()) return own;
    // The car object holds one model per car; only the shown one is switched on.
    return n->get_component_in_children<Olvex_CarControllerV3>();
}

void CarSpeed::on_frame() {
    if (!Check) return;
    const float base = BaseSpeed(engine::Prefs::get_int(keys::Choose_Cars, 1));
    // A base of 0 marks an unknown car number; skipping it keeps the current top speed instead of
    // writing 0.
    if (base > 0)
        if (Olvex_CarControllerV3* car = Car()) car->maxspeed = offsetSpeed * base;
    Check = false;
}
