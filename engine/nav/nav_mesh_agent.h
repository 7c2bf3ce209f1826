#pragma once
// An agent that finds its way over the active navigation mesh. Every frame it follows the path
// to its destination: desired_velocity() points along the path at `speed` (slowing to a stop
// within `stopping_distance` of the end), and with update_position it moves its node that way
// (turning it at `angular_speed` with update_rotation). A node moved from outside simply starts
// the path again from where it is. Without a mesh, or off it, the agent reports that and does
// nothing else; it never fails.
//
// Agents do not steer around each other; avoidance_priority is kept for when they do.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/mathf.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    float radius = 0.5f;
    float height = 2.0f;
    /// m/s along the path.
    float speed = 3.5f;
    /// Degrees per second the node turns towards its motion.
    float angular_speed = 120;
    /// m/s^2 of change of the agent's own velocity.
    float acceleration = 8;
    float stopping_distance = 0;
    /// 0 (most important) .. 99.
    int avoidance_priority = 50;
    bool update_position = true;
    bool update_rotation = true;

    /// True when the agent stands on the active mesh (within its radius and height).
    bool is_on_nav_mesh() const;
    /// Sets where to go; false (and no path) when there is no mesh or the agent is off it.
    bool set_destination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    bool has_path() const { return !corners_.empty(); }
    /// The path's corners ahead of the agent, the end last.
    const std::vector<Vec3>& path_corners() const { return corners_; }
    /// Along the path from the agent to its end; 0 without a path.
    float remaining_distance() const;
    /// Where the path asks the agent to go, at its speed.
    Vec3 desired_velocity() const { return desired_velocity_; }
    /// The agent's own velocity (when it moves its node).
    Vec3 velocity() const { return velocity_; }
    void reset_path();

    void on_frame() override;

private:
    void replan();
    void follow(float dt);
    Vec3 half_extents() const;

    Vec3 destination_{0};
    bool has_destination_ = false;
    std::vector<Vec3> corners_;
    Vec3 desired_velocity_{0};
    Vec3 velocity_{0};
    Vec3 last_position_{0};
    float replan_timer_ = 0;
};

}  // namespace engine
