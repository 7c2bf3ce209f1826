#pragma once
// The chase camera rig: follows the player car from behind (TPS) or rides its hood (FPS). Its
// child `pivot` holds the camera.

#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

class Olvex_CarControllerV3;
class Olvex_HoodCamera;

class Olvex_Camera : public engine::Component {
public:
    enum class CameraMode { TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP, ORBIT };

    engine::Ref<engine::Node> playerCar;
    engine::Ref<engine::RigidBody> playerRigid;
    engine::Ref<Olvex_CarControllerV3> Olvex;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Node> pivot;
    CameraMode cameraMode = CameraMode::TPS;
    bool useHoodCameraMode = true;
    float TPSDistance = 6;
    float TPSHeight = 1.75f;
    float TPSRotationDamping = 10;
    float maximumTilt = 15;
    float tiltAngle = 0;
    int cameraSwitchCount = 0;
    engine::Ref<Olvex_HoodCamera> hoodCam;
    float speed = 0;
    float orgTimeScale = 1;

    /// Advances the view cycle: chase, hood (when the car has a hood camera), chase.
    void ChangeCamera();
    /// Takes over the current `playerCar`.
    void GetPlayerCar();
    /// Switches off the rig's intro animation.
    void stopAnimation();

    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_late_frame() override;

    ENGINE_METHODS(Olvex_Camera, ChangeCamera, GetPlayerCar, stopAnimation)

private:
    void ResetCamera();
    void TPS();
    void FPS();
    bool slowMotionHeld_ = false;
};
