/*
 * Eases the chase camera's TPSDistance towards requiredDist while ButtonsCode::isFirstDist is set,
 * and clears that flag at the end.
 */
#include "game/player_car/Olvex_CameraConfig.h"

#include "engine/core/time.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/race/ButtonsCode.h"

void Olvex_CameraConfig::on_wake() {
    if (height < 1) height = 1;
}

void Olvex_CameraConfig::on_frame() {
    if (!ButtonsCode::isFirstDist) return;
    if (!cam) cam = engine::find_first<Olvex_Camera>();
    mDistance = engine::math::lerp(mDistance, requiredDist, engine::Time::delta() * 10);
    if (cam) cam->TPSDistance = mDistance;
    // requiredDist must stay below 3, or a glide from 8 never ends.
    if (mDistance < 3) ButtonsCode::isFirstDist = false;
}
