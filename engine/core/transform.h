#pragma once
// The pose of a node: local position, rotation and scale under its parent, and the world pose
// derived from them (cached, recomputed when the node or a parent moves).
//
// Conventions: X right, Y up, Z forward; angles in degrees; Euler angles apply Z, then X, then
// Y and read back in 0..360.

#include <cstdint>
#include <string_view>

#include "engine/math/mathf.h"

namespace engine {

class Node;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(Node& node);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Node& node() const { return *node_; }
    /// The parent's transform, or null for a root.
    Transform* parent() const;
    /// Re-parents the node. With `keep_world` the world pose stays as it was; without it the
    /// local pose stays and the world pose follows the new parent.
    void set_parent(Transform* parent, bool keep_world = true);
    Transform& root();
    int child_count() const;
    Transform& child(int index) const;
    /// The descendant at `path` ("Wheel/Rim"), or null.
    Transform* find(std::string_view path) const;
    bool is_child_of(const Transform& other) const;

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(const Vec3& s);
    Vec3 local_euler_angles() const;
    void set_local_euler_angles(const Vec3& degrees);

    // The readers of the world pose are inline for the clean case (a compare and a load): the
    // wheels read their own and their parents' poses a dozen times per physics step, from other
    // files, and the call cost more than the read.
    Vec3 position() const {
        update_world();
        return Vec3(world_[3]);
    }
    Quat rotation() const {
        update_world();
        return world_rotation_;
    }
    /// World scale as far as a rotation-free product of scales can tell.
    Vec3 lossy_scale() const;
    void set_position(const Vec3& p);
    void set_rotation(const Quat& q);
    void set_position_and_rotation(const Vec3& p, const Quat& q);
    Vec3 euler_angles() const;
    void set_euler_angles(const Vec3& degrees);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const {
        if (dirty_ || up_dirty_) refresh_up();
        return world_up_;
    }

    /// Local point to world point (with scale).
    Vec3 transform_point(const Vec3& p) const {
        update_world();
        return Vec3(world_ * Vec4(p, 1));
    }
    Vec3 inverse_transform_point(const Vec3& p) const { return Vec3(inverse_world() * Vec4(p, 1)); }
    /// Local direction to world direction (rotation only, length kept).
    Vec3 transform_direction(const Vec3& d) const;
    Vec3 inverse_transform_direction(const Vec3& d) const;
    /// Local vector to world vector (rotation and scale).
    Vec3 transform_vector(const Vec3& v) const;
    Vec3 inverse_transform_vector(const Vec3& v) const;
    const Mat4& local_to_world() const {
        update_world();
        return world_;
    }
    Mat4 world_to_local() const;

    void translate(const Vec3& v, Space space = Space::Self);
    void rotate(const Vec3& euler_degrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotate_around(const Vec3& point, const Vec3& axis, float degrees);
    /// Turns +Z towards `target`, +Y as close to `up` as it can be.
    void look_at(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    /// Raised by every change of the world pose (own or a parent's); cleared by its reader.
    bool has_changed() const;
    void clear_changed();

private:
    void invalidate();
    void mark_dirty();
    void update_world() const {
        if (dirty_) recompute_world();
    }
    const Mat4& inverse_world() const {
        if (dirty_ || inverse_dirty_) recompute_inverse();
        return inverse_world_;
    }
    void recompute_world() const;
    void recompute_inverse() const;
    void refresh_up() const;
    const Quat& inverse_rotation() const;

    Node* node_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    // A dirty node's descendants are all dirty too (a node is cleaned only after its parent),
    // so marking stops at the first node that already is.
    mutable bool dirty_ = true;
    mutable bool inverse_dirty_ = true;
    // Raised by every change of the local pose; the local matrix is rebuilt only then.
    mutable bool local_dirty_ = true;
    mutable Mat4 local_{1};
    mutable Mat4 world_{1};
    mutable Mat4 inverse_world_{1};
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable Vec3 world_scale_{1, 1, 1};
    // The wheels read their up axis several times per pose (ray, anti-roll bar, drawn pose):
    // it is turned out of the world rotation once per new pose.
    mutable bool up_dirty_ = true;
    mutable Vec3 world_up_{0, 1, 0};
    // A car body's velocities are taken into its own frame several times per pose, and its
    // wheel models placed under it: the inverse rotation is worked out once per pose.
    mutable bool inverse_rotation_dirty_ = true;
    mutable Quat inverse_rotation_{1, 0, 0, 0};
    // Changes are stamped rather than flagged down the tree: the world pose changed since the
    // reader cleared it when this node's or a parent's last local change is newer than that.
    std::uint64_t changed_at_;
    std::uint64_t cleared_at_ = 0;
};

}  // namespace engine
