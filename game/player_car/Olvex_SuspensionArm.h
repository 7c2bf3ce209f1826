#pragma once
// A suspension arm that swings with its wheel: every frame it turns about one of its own axes
// by how far the wheel has moved from where it stood at the start, times `angleFactor`, less
// `offsetAngle`.

#include "engine/core/scene.h"
#include "engine/physics/wheel_collider.h"

class Olvex_SuspensionArm : public engine::Component {
public:
    enum class Axis { X, Y, Z };

    engine::Ref<engine::WheelCollider> wheelcollider;
    Axis axis = Axis::Z;
    engine::Vec3 orgRot{0, 0, 0};
    float totalSuspensionDistance = 0;
    float offsetAngle = 30;
    float angleFactor = 150;

    /// The wheel's height now: its world pose's, in the wheel collider's own space.
    float SuspensionHeight() const;
    /// The arm's turn now, degrees.
    float Angle() const;

    void on_first_frame() override;
    void on_frame() override;

private:
    // The rest turn from `orgRot`, kept while `orgRot` stays as it was: the arm is set from it
    // every frame and the angles seldom change.
    engine::Vec3 restAngles_{0, 0, 0};
    engine::Quat restRotation_{1, 0, 0, 0};
    bool restKnown_ = false;
    const engine::Quat& RestRotation();
};
