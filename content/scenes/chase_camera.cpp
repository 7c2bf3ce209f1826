/*
 * Builds a chain of rig, pivot and camera nodes and links it with the car in both directions: the
 * chase component on the rig points at the car, and a component on the car points back at the
 * chase component. The chase component has to be created before the two others that take its
 * address.
 */
#include "content/scenes/chase_camera.h"

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_CameraConfig.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_ProtectCameraFromWallClip.h"

namespace content {

engine::Node& build_chase_camera(engine::Node& car) {
    engine::Node& rig = engine::create_node("OlvexCamera");
    engine::Node& pivot = engine::create_node("Pivot", &rig);
    engine::Node& cam = engine::create_node("Camera", &pivot);
    cam.set_tag(tags::MainCamera);
    // One unit from the pivot along its local z axis, so turning the pivot swings the camera round
    // it.
    cam.transform().set_local_position({0, 0, -1});
    auto& camera = cam.add_component<engine::Camera>();
    camera.field_of_view = 60;
    camera.near_clip = 0.2f;
    camera.far_clip = 1500;
    cam.add_component<engine::AudioListener>();

    auto& chase = rig.add_component<Olvex_Camera>();
    chase.playerCar = &car;
    chase.Olvex = car.get_component<Olvex_CarControllerV3>();
    chase.pivot = &pivot;
    auto& clip = rig.add_component<Olvex_ProtectCameraFromWallClip>();
    clip.OlvexCam = &chase;
    clip.clipMoveTime = 0.05f;
    clip.returnTime = 0.4f;
    clip.closestDistance = 0.2f;

    car.add_component<Olvex_CameraConfig>().cam = &chase;
    return rig;
}

}  // namespace content
