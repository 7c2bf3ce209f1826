#pragma once
// A joint with six degrees of freedom between the body on this node and a connected body (or
// the world), each axis locked, limited or free, with a spring-damper drive towards a target.
// The joint frame sits at `local_anchor` with its x along `axis` and its y along `secondary_axis`
// (made square to it). The fields are read when the joint enters the world; call
// apply_changes() after editing them later. The two bodies do not collide with each other.

#include <limits>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/mathf.h"

namespace engine {

namespace physics_detail {
struct JointState;
}
class PhysicsWorld;
class RigidBody;

enum class JointMotion { Locked, Limited, Free };

struct SoftJointLimit {
    /// Metres for the linear limit, degrees for the angular ones.
    float limit = 0;
};

struct JointDrive {
    float position_spring = 0;
    float position_damper = 0;
};

class ConfigurableJoint : public Component {
public:
    ~ConfigurableJoint() override;

    /// Null: the joint holds this body to the world.
    Ref<RigidBody> connected_body;
    /// In this node's local space. (Not named "anchor": that name belongs to every Object.)
    Vec3 local_anchor{0};
    /// In the connected body's node space (world space without one).
    Vec3 connected_anchor{0};
    /// Computes connected_anchor so that the joint starts where the bodies are.
    bool auto_configure_connected_anchor = true;
    Vec3 axis{1, 0, 0};
    Vec3 secondary_axis{0, 1, 0};

    JointMotion x_motion = JointMotion::Free;
    JointMotion y_motion = JointMotion::Free;
    JointMotion z_motion = JointMotion::Free;
    JointMotion angular_x_motion = JointMotion::Free;
    JointMotion angular_y_motion = JointMotion::Free;
    JointMotion angular_z_motion = JointMotion::Free;

    /// +- limit on each limited linear axis.
    SoftJointLimit linear_limit;
    /// Range of a limited angular x, in degrees.
    SoftJointLimit low_angular_x_limit{-45};
    SoftJointLimit high_angular_x_limit{45};
    /// +- limit of a limited angular y (at most 89 degrees) and z.
    SoftJointLimit angular_y_limit{45};
    SoftJointLimit angular_z_limit{45};

    JointDrive x_drive, y_drive, z_drive;
    JointDrive angular_x_drive, angular_y_drive, angular_z_drive;
    /// Where the drives pull: an offset along the joint axes, and Euler degrees about them.
    Vec3 target_position{0};
    Vec3 target_rotation{0};

    /// Impulse over one step above which the joint breaks: it lets go for good.
    float break_force = std::numeric_limits<float>::infinity();

    /// Rebuilds the joint from its fields.
    void apply_changes();
    /// True once it broke.
    bool is_broken() const { return broken_; }

    void on_switch_on() final;
    void on_switch_off() final;
    void on_destroy() final;

private:
    friend class PhysicsWorld;
    physics_detail::JointState* state_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool broken_ = false;
};

}  // namespace engine
