/*
 * Sets the camber of up to four wheels at the first frame, using the saved level of the car stored
 * under Car_Chk_Cam.
 */
#include "game/garage/CheckCarCamber.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_WheelCollider.h"

// A list shorter than four sets the wheels it has.
void CheckCarCamber::on_first_frame() {
    const int n = engine::Prefs::get_int(keys::Car_Chk_Cam, 0);
    if (n < 1 || n > 7) return;
    const int level = engine::Prefs::get_int(keys::Car_Camber(n), 0);
    // A missing level reads as 0 and leaves the wheels alone; level 4 gives a camber of -6.
    if (level < 1 || level > 10) return;
    for (std::size_t i = 0; i < CamberValue.size() && i < 4; ++i)
        if (engine::Node* wheel = CamberValue[i].get())
            if (auto* wc = wheel->get_component<Olvex_WheelCollider>())
                wc->camber = -1.5f * static_cast<float>(level);
}
