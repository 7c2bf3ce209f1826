/*
 * Hands its four ray nodes to steer_press::apply, with true on press and false on release; null
 * links are skipped there.
 */
#include "game/player_car/RightPress.h"

#include "game/player_car/SteerPressRays.h"

void RightPress::In() {
    steer_press::apply(true,
                       {L_Raycast.get(), R_Raycast.get(), L2_Raycast.get(), R2_Raycast.get()});
}

void RightPress::Out() {
    steer_press::apply(false,
                       {L_Raycast.get(), R_Raycast.get(), L2_Raycast.get(), R2_Raycast.get()});
}
