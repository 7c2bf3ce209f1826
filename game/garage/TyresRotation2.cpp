/*
 * Rotates the object while isRotate holds; on_switch_on raises the flag and a one-time delayed
 * stopWheel lowers it.
 */
#include "game/garage/TyresRotation2.h"

void TyresRotation2::on_switch_on() { isRotate = true; }

void TyresRotation2::on_frame() {
    if (!isRotate) return;
    if (!once) {
        call_later("stopWheel", 2.8);
        once = true;
    }
    transform().rotate({-30, 0, 0}, engine::Space::Self);
}

void TyresRotation2::stopWheel() { isRotate = false; }
