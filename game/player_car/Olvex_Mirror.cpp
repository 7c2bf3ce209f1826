/*
 * Flips a camera's image left to right once, then lets the camera render only while its car can be
 * controlled.
 */
#include "game/player_car/Olvex_Mirror.h"

#include <glm/gtc/matrix_transform.hpp>

#include "game/player_car/Olvex_CarControllerV3.h"

void Olvex_Mirror::on_first_frame() {
    if (cam) return;
    cam = get_component<engine::Camera>();
    if (cam) {
        // Starts from the plain projection, since flipping one already flipped would undo the
        // mirror.
        cam->reset_projection_matrix();
        // The scale stands on the left, so it negates x after projection.
        cam->set_projection_matrix(glm::scale(engine::Mat4(1), engine::Vec3(-1, 1, 1)) *
                                   cam->projection_matrix());
        // A mirrored image turns every triangle round: the camera culls the other side.
        cam->invert_culling = true;
    }
    carController = get_component_in_parent<Olvex_CarControllerV3>();
}

void Olvex_Mirror::on_frame() {
    if (cam && carController) cam->set_enabled(carController->canControl);
}
