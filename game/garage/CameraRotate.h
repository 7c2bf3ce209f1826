#pragma once
// The garage's orbit camera: a damped orbit around the showroom cars, swung by drags on the
// view and zoomed by the scroll wheel. It sits on the main camera, which the garage controller
// shows and hides with the sub-panels, so the orbit restarts from the camera's pose each time.
//
//   switch on    orbit centre: the persistent showroom cars (tag "Cars") or the local target;
//                the local car object hidden; the pose read again (Init);
//   first frame  Instace set, the pose read, the start pose kept;
//   after every frame update: orbit, pitch clamp, zoom clamp, camera placed.
//
// The per-frame factors (0.02) are not scaled by the frame time.

#include "engine/core/scene.h"

class CameraRotate : public engine::Component {
public:
    static inline engine::Ref<CameraRotate> Instace;

    engine::Ref<engine::Node> Canvas, Top, Bottom, CarSpec;
    engine::Ref<engine::Node> targetObject;
    engine::Vec3 targetOffset{0, 0, 0};
    float averageDistance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float panSpeed = 0.3f;
    float zoomDampening = 5;
    float rotateOnOff = 1;

    float currentDistance = 0, desiredDistance = 0;
    engine::Quat currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    engine::Vec3 position{0, 0, 0};
    float idleTimer = 0, idleSmooth = 0;
    engine::Vec3 Startpos{0, 0, 0};
    engine::Quat StartRot{1, 0, 0, 0};
    bool isDragCam = false, touchActive = false;
    int CurrentCar = 0;
    engine::Ref<engine::Node> localCarObject, localTarget;
    bool Check_Once = false;

    /// Reads the orbit from the camera's pose.
    void Init();
    /// Wraps an angle once past +-360 and clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// Switches off the canvas of `Canvas`.
    void T1();

    float pitch() const { return yDeg_; }
    float yaw() const { return xDeg_; }

    void on_switch_on() override;
    void on_first_frame() override;
    void on_late_frame() override;

    ENGINE_METHODS(CameraRotate, Init, T1)

private:
    float xDeg_ = 0, yDeg_ = 0;
};
