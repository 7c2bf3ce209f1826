#pragma once
// An orbit that follows the pointer only while it is held, around the persistent showroom cars
// (or a local car of its own scene when they are missing). The showroom cars are shown from
// this component's wake-up until it is destroyed, normally when its scene unloads.

#include "engine/core/scene.h"

class NewCameraRotate : public engine::Component {
public:
    engine::Ref<engine::Node> target;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    engine::Quat rotation{1, 0, 0, 0};
    engine::Ref<engine::Node> rigidbody;
    engine::Ref<engine::Node> localCarObject, localTarget;

    /// Shows (true) or hides (false) the persistent showroom cars when they exist.
    void loadGarage(bool value);
    static float ClampAngle(float angle, float min, float max);

    float yaw() const { return x_; }
    float pitch() const { return y_; }

    void on_wake() override;
    void on_first_frame() override;
    void on_late_frame() override;
    void on_destroy() override;

    ENGINE_METHODS(NewCameraRotate, loadGarage)

private:
    float x_ = 0, y_ = 0;
};
