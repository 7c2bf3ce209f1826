/*
 * Turns its object by a fixed step per frame, so the spin follows the frame rate, not elapsed
 * time.
 */
#include "game/garage/TyresRotation.h"

#include "engine/core/time.h"

void TyresRotation::on_frame() {
    if (engine::Time::time_scale() == 1.0f) transform().rotate({30, 0, 0}, engine::Space::Self);
}
