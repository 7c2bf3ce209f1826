/*
 * Writes the pose once, on the first frame, so later movement of the object is not undone.
 */
#include "game/race/PoseSetter.h"

void PoseSetter::on_first_frame() {
    engine::Node* n = Object.get();
    if (!n) return;
    n->transform().set_local_position({Position_X, Position_Y, Position_Z});
    if (SetsRotation()) n->transform().set_local_euler_angles({Rotation_X, Rotation_Y, Rotation_Z});
}
