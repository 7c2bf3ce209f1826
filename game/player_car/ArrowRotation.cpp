/*
 * Takes its target from PointCollection's static reference; a null one leaves the last rotation
 * standing.
 */
#include "game/player_car/ArrowRotation.h"

#include "game/player_car/PointCollection.h"

void ArrowRotation::on_frame() {
    if (engine::Node* target = PointCollection::ArrowRotationGameObject.get())
        transform().look_at(target->transform().position());
}
