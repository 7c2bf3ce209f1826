/*
 * Rewrites the node's rotation from its own quaternion parts every frame and logs the clamped z
 * part.
 */
#include "game/race/CalmpRotation.h"

#include "engine/core/log.h"

void CalmpRotation::on_frame() {
    engine::Transform& t = node().transform();
    const engine::Quat q = t.rotation();
    const float z = engine::math::clamp(q.z, -45.0f, 45.0f);
    t.set_euler_angles({q.x, q.y, z});
    engine::log::debug(engine::cat(z, " this is my z axis rotation"));
}
