#pragma once
// The car's leaning body. Two ways, by the settings' `dontUseChassisJoint`:
// - joint: on the first frame the body's colliders are left behind on the car (copied into a
//   "Colliders" object), and the body hangs from the car on an instance of the settings' chassis
//   joint, so it rocks on its own spring;
// - lean: every physics step the body tilts with the car's pitch and yaw rates, each lean eased
//   and held within 3 degrees.

#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "game/player_car/Olvex_Settings.h"

class Olvex_Chassis : public engine::Component {
public:
    engine::Ref<engine::RigidBody> mainRigid;
    float chassisVerticalLean = 4;
    float chassisHorizontalLean = 4;
    float horizontalLean = 0;
    float verticalLean = 0;

    /// The joint's body in joint mode (null in lean mode or before the first frame).
    engine::RigidBody* JointBody() const { return jointBody_.get(); }

    void on_wake() override;
    void on_first_frame() override;
    void on_switch_on() override;
    void on_physics_step() override;

    /// One step of the lean mode over the car's local angular rates (rad/s) and forward speed.
    void Lean(const engine::Vec3& localAngularVelocity, float forwardSpeed, float step);

private:
    Olvex_Settings& Settings() { return Olvex_Settings::Cached(settings_); }
    void BuildJoint();
    /// Copies the colliders under the body into `holder` at their world poses.
    void LeaveColliders(engine::Node& car, engine::Node& holder);
    engine::Routine SmoothJoint();

    std::shared_ptr<Olvex_Settings> settings_;
    engine::Ref<engine::RigidBody> jointBody_;
};
