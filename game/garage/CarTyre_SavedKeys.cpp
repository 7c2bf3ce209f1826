/*
 * Shows the saved rim on one wheel while a request is up. Start or RaiseTyreFlag raises the
 * request, on_frame answers it through Apply, and the delayed T1 ends it. flag_ refers to a static
 * bool shared by the appliers of one car, so a single T1 lowers it for all of them.
 */
#include "game/garage/CarTyre_SavedKeys.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

void CarTyre_SavedKeysBase::Start() {
    flag_ = true;
    checkThis = true;
}

void CarTyre_SavedKeysBase::on_first_frame() {
    if (!onSwitchOn_) Start();
}

void CarTyre_SavedKeysBase::on_switch_on() {
    if (onSwitchOn_) Start();
}

void CarTyre_SavedKeysBase::on_frame() {
    if (flag_ || checkThis) Apply();
    call_later("T1", 0.5);
}

void CarTyre_SavedKeysBase::T1() {
    flag_ = false;
    checkThis = false;
}

// Everything else goes first, so a list that holds one object twice ends with it shown.
void CarTyre_SavedKeysBase::Apply() {
    const int r = engine::Prefs::get_int(keys::Car_Tyre(car_), 0);
    // The saved rim is also the list index, so rim 3 needs at least four entries.
    if (r < 1 || r > 10 || r >= static_cast<int>(Tyres.size())) return;
    for (std::size_t i = 0; i < Tyres.size(); ++i)
        if (static_cast<int>(i) != r) links::set_active(Tyres[i], false);
    links::set_active(Tyres[static_cast<std::size_t>(r)], true);
}

void RaiseTyreFlag(int car) {
    // Each car's flag is a static of its own class, so a run-time number needs this mapping.
    switch (car) {
        case 1: Car1Tyre_SavedKeys::Check_Tyres = true; break;
        case 2: Car2Tyre_SavedKeys::Check_Tyres = true; break;
        case 3: Car3Tyre_SavedKeys::Check_Tyres = true; break;
        case 4: Car4Tyre_SavedKeys::Check_Tyres = true; break;
        case 5: Car5Tyre_SavedKeys::Check_Tyres = true; break;
        case 6: Car6Tyre_SavedKeys::Check_Tyres = true; break;
        case 7: Car7Tyre_SavedKeys::Check_Tyres = true; break;
        default: break;
    }
}
