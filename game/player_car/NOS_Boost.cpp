/*
 * Each handler writes a fixed state, so repeating one changes nothing further.
 */
#include "game/player_car/NOS_Boost.h"

#include "game/common/SceneLinks.h"

void NOS_Boost::In() { links::set_active(Boost_Effect, false); }

void NOS_Boost::Out() { links::set_active(Boost_Effect, true); }
