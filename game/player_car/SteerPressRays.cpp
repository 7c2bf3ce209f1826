/*
 * Switches the given nodes and sets three static flags of Raycast_L, so the latest press or
 * release from either button decides them.
 */
#include "game/player_car/SteerPressRays.h"

#include "game/player_car/Raycast_L.h"

namespace steer_press {

void apply(bool pressed, std::initializer_list<engine::Node*> rays) {
    for (engine::Node* r : rays)
        if (r) r->set_active(pressed);
    Raycast_L::Check_Right1 = true;
    Raycast_L::Check_Right2 = pressed;
    Raycast_L::Check_Right3 = !pressed;
}

}  // namespace steer_press
