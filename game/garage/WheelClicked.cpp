/*
 * Casts a ray from the main camera through the pointer when button 0 goes down, and logs a debug
 * line if the reported hit is this very node.
 */
#include "game/garage/WheelClicked.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

void WheelClicked::on_frame() {
    if (!engine::Input::mouse_button_down(0)) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::ScreenRay ray = camera->screen_point_to_ray(engine::Input::mouse_position());
    engine::RaycastHit hit;
    if (engine::physics::raycast(ray.origin, ray.direction, hit) && hit.node() == &node())
        engine::log::debug("Sprite Clicked");
}
