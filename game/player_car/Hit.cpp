/*
 * Writes an absolute local yaw rather than adding a turn, so passing the marker again leaves the
 * same heading.
 */
#include "game/player_car/Hit.h"

#include "engine/core/log.h"
#include "game/player_car/PlayerTouch.h"

void Hit::on_trigger_begin(engine::Collider& other) {
    if (!player_touch::is_player(other)) return;
    engine::log::info("Car");
    if (!Car) return;
    const engine::Vec3 e = Car->transform().local_euler_angles();
    Car->transform().set_local_euler_angles({e.x, Rotation_Y, e.z});
}
