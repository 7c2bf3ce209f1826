/*
 * Moves the camera rig each frame, either trailing the car or parented to its hood. on_frame
 * adopts a car through GetPlayerCar, smooths its speed and handles slow motion; on_late_frame then
 * places the rig with TPS or FPS, using that speed. ChangeCamera picks the mode and ResetCamera
 * does the reparenting it needs. An empty playerRigid marks a car not yet taken over, and no
 * placing happens until it is set.
 */
#include "game/player_car/Olvex_Camera.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/animation_player.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_HoodCamera.h"
#include "game/race/VarnokPosition.h"

using engine::Quat;
using engine::Vec3;
using engine::math::clamp;
using engine::math::lerp;

namespace {
constexpr float kChallenge1Height = 2160;
}

void Olvex_Camera::on_wake() {
    orgTimeScale = engine::Time::time_scale();
    cam = get_component_in_children<engine::Camera>(true);
    if (!pivot && cam && cam->node().parent() && &cam->node() != &node())
        pivot = cam->node().parent();
}

void Olvex_Camera::on_first_frame() { call_later("stopAnimation", 7); }

void Olvex_Camera::stopAnimation() {
    if (auto* anim = get_component<engine::AnimationPlayer>()) anim->set_enabled(false);
}

void Olvex_Camera::on_frame() {
    TPSHeight = 1.75f;
    if (!playerCar || !playerRigid) {
        GetPlayerCar();
        return;
    }
    // Converts m/s to km/h and eases towards it: from 0, at 20 m/s and a 0.02 s frame, 72 * 0.06
    // gives 4.32. The sign survives, so TPS can tell reversing from driving forward.
    speed = lerp(speed, playerRigid->local_velocity().z * 3.6f, engine::Time::delta() * 3);

    // The slow-motion key; a pause (time scale 0) is left alone.
    const engine::Key key = Olvex ? Olvex->OlvexSettings().slowMotionKB : engine::Key::G;
    const bool held = engine::Input::key(key);
    if (engine::Time::time_scale() != 0) {
        if (held) {
            engine::Time::set_time_scale(0.2f);
        } else if (slowMotionHeld_) {
            // Restored only on the frame the key is released, so a time scale set elsewhere is not
            // overwritten on every frame.
            engine::Time::set_time_scale(orgTimeScale);
        }
    }
    slowMotionHeld_ = held;
}

void Olvex_Camera::GetPlayerCar() {
    // A set playerRigid blocks the takeover, so a change of car needs it cleared first.
    if (!playerCar || playerRigid) return;
    cameraMode = CameraMode::TPS;
    // Runs before hoodCam is looked up again, so a rig riding the former hood can still recognise
    // that parent and leave it.
    ResetCamera();
    playerRigid = playerCar->get_component<engine::RigidBody>();
    hoodCam = playerCar->get_component_in_children<Olvex_HoodCamera>();
    const engine::Transform& car = playerCar->transform();
    transform().set_position_and_rotation(car.position(),
                                          car.rotation() * engine::math::angle_axis(10, {1, 0, 0}));
}

void Olvex_Camera::on_late_frame() {
    if (!playerCar || !playerRigid || !playerCar->active_in_tree()) return;
    if (cameraMode == CameraMode::TPS) TPS();
    if (cameraMode == CameraMode::FPS) FPS();
    const engine::Key key = Olvex ? Olvex->OlvexSettings().changeCameraKB : engine::Key::C;
    if (engine::Input::key_down(key)) ChangeCamera();
}

void Olvex_Camera::TPS() {
    const engine::Transform& car = playerCar->transform();
    const float dt = engine::Time::delta();
    const float vx = playerRigid->local_velocity().x;
    // Truncation gives a dead zone: below 1 m/s of sideways speed s is 0 and the rig stays level.
    // At vx = 5, s is -1 and the tilt is a tenth of -15, so -1.5 degrees.
    const float s = std::trunc(clamp(-vx, -1.0f, 1.0f));
    tiltAngle = lerp(0, maximumTilt * s, std::abs(vx) / 50);

    float wanted = engine::math::euler_yaw(car.rotation());
    // Past 10 km/h in reverse the rig swings round to the car's nose and looks the way it travels.
    if (speed < -10) wanted += 180;
    float damping = TPSRotationDamping * dt;
    // Turning more slowly in a drift lets the car's slide angle show on screen.
    if (Olvex && Olvex->driftingNow) damping *= 0.35f;
    const float yaw =
        engine::math::lerp_angle(engine::math::euler_yaw(transform().rotation()), wanted, damping);

    Vec3 p =
        car.position() - engine::math::angle_axis(yaw, {0, 1, 0}) * Vec3(0, 0, 1) * TPSDistance;
    // Only a running level root named so moves the camera to its fixed height.
    const VarnokPosition* root = VarnokPosition::quorinInstance.get();
    const bool challenge1 = root && root->levelName == "Challenge 1";
    p.y = challenge1 ? kChallenge1Height : car.position().y + TPSHeight;
    transform().set_position(p);
    transform().look_at(car.position() + Vec3(0, 1, 0));

    const Vec3 e = transform().euler_angles();
    // Roll goes in after look_at, which sets the whole rotation and would wipe it out.
    transform().set_euler_angles({e.x, e.y, clamp(tiltAngle, -10.0f, 10.0f)});
}

void Olvex_Camera::FPS() {
    if (hoodCam) transform().set_local_position({0, 0.22f, 0});
}

// With a hood camera the count goes 0, 1 (hood), 2 (chase, back to 0). Without one, the first
// press steps straight to 2, so the view stays on chase and the count returns to 0.
void Olvex_Camera::ChangeCamera() {
    ++cameraSwitchCount;
    if (cameraSwitchCount == 1) {
        if (useHoodCameraMode && hoodCam) {
            cameraMode = CameraMode::FPS;
        } else {
            ++cameraSwitchCount;
        }
    }
    if (cameraSwitchCount >= 2) {
        cameraMode = CameraMode::TPS;
        cameraSwitchCount = 0;
    }
    ResetCamera();
}

void Olvex_Camera::ResetCamera() {
    tiltAngle = 0;
    if (pivot) {
        pivot->transform().set_local_position(Vec3(0));
        pivot->transform().set_local_rotation(Quat(1, 0, 0, 0));
    }
    if (cam) cam->orthographic = false;
    if (cameraMode == CameraMode::TPS) {
        // Back from the hood view the rig leaves the hood it rode on; any other parent stays.
        if (hoodCam && node().parent() == &hoodCam->node()) node().set_parent(nullptr, true);
    } else if (cameraMode == CameraMode::FPS && hoodCam) {
        node().set_parent(&hoodCam->node(), false);
        transform().set_local_position(Vec3(0));
        transform().set_local_rotation(Quat(1, 0, 0, 0));
        hoodCam->FixShake();
    }
}
