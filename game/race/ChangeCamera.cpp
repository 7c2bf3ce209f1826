/*
 * Keeps the player's chosen view apart from the view a boost forces. A press of the button runs
 * `C_Camera`, which shows a view and records it in `lastCamState`; `resetCamera` and
 * `resetCameraUp` go through `camType` and leave `count` alone, so a boost does not disturb the
 * toggle.
 */
#include "game/race/ChangeCamera.h"

#include "engine/render/camera.h"
#include "game/common/SceneLinks.h"

// 1 shows the chase camera and hides the alternatives, 0 the other way round; other values
// change nothing.
void ChangeCamera::ShowView(int view) {
    if (view != 0 && view != 1) return;
    if (engine::Node* holder = OlvexCamera.get()) {
        auto* cam = holder->get_component<engine::Camera>();
        if (!cam) cam = holder->get_component_in_children<engine::Camera>(true);
        // Just the camera component is switched and its holder stays active; the alternatives are
        // switched as whole nodes.
        if (cam) cam->set_enabled(view == 1);
    }
    for (const auto& alt : Camera) links::set_active(alt, view == 0);
}

void ChangeCamera::C_Camera() {
    // From `count` 1 the first press stores 1 and shows the chase camera, the second stores 0 and
    // shows the alternatives. A press during a boost is stored too, so `resetCameraUp` keeps it.
    lastCamState = count;
    if (count == 1) {
        ShowView(1);
        count = 0;
    } else if (count == 0) {
        ShowView(0);
        count = 1;
    }
}

void ChangeCamera::C_Camera2() { ShowView(camType); }

void ChangeCamera::resetCamera() {
    camType = 1;
    C_Camera2();
}

void ChangeCamera::resetCameraUp() {
    camType = lastCamState;
    C_Camera2();
}
