/*
 * Hands the same four rays to one shared helper for both events; only the flag tells press from
 * release.
 */
#include "game/player_car/LeftPress.h"

#include "game/player_car/SteerPressRays.h"

void LeftPress::In() {
    steer_press::apply(true,
                       {L_Raycast.get(), R_Raycast.get(), L2_Raycast.get(), R2_Raycast.get()});
}

void LeftPress::Out() {
    steer_press::apply(false,
                       {L_Raycast.get(), R_Raycast.get(), L2_Raycast.get(), R2_Raycast.get()});
}
