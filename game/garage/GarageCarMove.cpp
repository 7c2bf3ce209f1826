/*
 * Moves the object by speed times frame time, so its pace does not depend on the frame rate; the
 * restart copies position only, keeping the rotation.
 */
#include "game/garage/GarageCarMove.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"

void GarageCarMove::on_frame() {
    transform().translate(engine::Vec3(static_cast<float>(speed) * engine::Time::delta(), 0, 0),
                          engine::Space::Self);
}

void GarageCarMove::on_trigger_begin(engine::Collider& other) {
    if (other.node().name() != "CarPosEnd") return;
    if (engine::Node* start = startPos.get())
        transform().set_position(start->transform().position());
}
