/*
 * Walks a node along a list of path corners on the active mesh. set_destination() stores the
 * target and replan() turns it into corners; each frame on_frame() replans when due, then follow()
 * drops the corners already reached, sets desired_velocity_ and moves the node. last_position_
 * links these steps: it holds where the agent itself last left the node.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

namespace {

// The agent plans again this often even when nothing changed, so a path that went stale (an
// agent pushed aside) mends itself.
constexpr float kReplanInterval = 0.25f;

float flat_distance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

Vec3 NavMeshAgent::half_extents() const {
    const float r = std::max(radius, 0.5f);
    return Vec3(r, std::max(height, 0.5f), r);
}

bool NavMeshAgent::is_on_nav_mesh() const {
    const NavMesh* mesh = NavMesh::active();
    Vec3 p;
    return mesh && mesh->nearest_point(transform().position(), half_extents(), p);
}

bool NavMeshAgent::set_destination(const Vec3& target) {
    if (!is_on_nav_mesh()) {
        reset_path();
        return false;
    }
    // A target within 0.1 m of the last one keeps the current path, so small shifts every frame do
    // not each cost a search; the next timed replan picks up the stored point.
    const bool moved = !has_destination_ || math::distance(target, destination_) > 0.1f;
    destination_ = target;
    has_destination_ = true;
    if (moved || corners_.empty()) replan();
    return true;
}

void NavMeshAgent::reset_path() {
    has_destination_ = false;
    corners_.clear();
    desired_velocity_ = Vec3(0);
}

float NavMeshAgent::remaining_distance() const {
    if (corners_.empty()) return 0;
    float d = math::distance(transform().position(), corners_.front());
    for (std::size_t i = 1; i < corners_.size(); ++i)
        d += math::distance(corners_[i - 1], corners_[i]);
    return d;
}

// A path from where the node is now; its first corner (the start) is dropped.
void NavMeshAgent::replan() {
    replan_timer_ = 0;
    corners_.clear();
    const NavMesh* mesh = NavMesh::active();
    const Vec3 from = transform().position();
    last_position_ = from;
    if (!mesh || !mesh->find_path(from, destination_, half_extents(), corners_)) return;
    if (!corners_.empty()) corners_.erase(corners_.begin());
}

void NavMeshAgent::on_frame() {
    desired_velocity_ = Vec3(0);
    if (!has_destination_) return;
    if (!NavMesh::active()) {
        corners_.clear();
        return;
    }
    const float dt = Time::delta();
    replan_timer_ += dt;
    const bool moved_from_outside = math::distance(transform().position(), last_position_) > 1e-3f;
    if (moved_from_outside || replan_timer_ >= kReplanInterval) replan();
    follow(dt);
}

void NavMeshAgent::follow(float dt) {
    Transform& t = transform();
    const Vec3 pos = t.position();
    // Grows with the distance covered in a frame: 3.5 m/s over 0.05 s gives 0.175 m, so a fast
    // agent does not step past a corner and turn back for it. The last corner is never dropped
    // here.
    const float reach = std::max(0.1f, speed * dt);
    while (corners_.size() > 1 && flat_distance(pos, corners_.front()) < reach)
        corners_.erase(corners_.begin());
    if (corners_.empty()) return;
    const float remaining = remaining_distance();
    const float left = remaining - std::max(stopping_distance, 0.0f);
    if (corners_.size() == 1 && left <= 0.05f) {
        velocity_ = Vec3(0);
        return;
    }
    // Full speed until the agent must slow down to stop at the end.
    const float v =
        std::min(speed, std::sqrt(2 * std::max(acceleration, 0.01f) * std::max(left, 0.0f)));
    // With acceleration 8, 0.25 m left gives sqrt(2 * 8 * 0.25) = 2 m/s; 1 m left gives 4, capped
    // at a speed of 3.5.
    desired_velocity_ = math::normalize(corners_.front() - pos) * v;
    if (!update_position) return;
    velocity_ = math::move_towards(velocity_, desired_velocity_, std::max(acceleration, 0.0f) * dt);
    Vec3 next = pos + velocity_ * dt;
    Vec3 on_mesh;
    // Only the height comes from the mesh; x and z stay as the velocity made them. on_frame() has
    // already checked that active() is not null.
    if (NavMesh::active()->nearest_point(next, half_extents(), on_mesh)) next.y = on_mesh.y;
    t.set_position(next);
    // Without this, on_frame() would take the agent's own step for a move from outside and replan
    // every frame.
    last_position_ = t.position();
    const Vec3 heading(velocity_.x, 0, velocity_.z);
    if (update_rotation && math::magnitude(heading) > 0.1f) {
        const Quat want = math::look_rotation(heading);
        t.set_rotation(math::rotate_towards(t.rotation(), want, angular_speed * dt));
    }
}

}  // namespace engine
