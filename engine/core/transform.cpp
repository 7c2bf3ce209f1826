#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// One clock for every transform: stamps only need to compare along a parent chain.
std::uint64_t change_clock = 0;

// translate * rotate * scale, written out: the products with the identity's ones and zeros are
// left out, which leaves every other figure as the full products give it.
Mat4 compose(const Vec3& t, const Quat& r, const Vec3& s) {
    const Mat3 m = glm::mat3_cast(r);
    Mat4 out;
    out[0] = Vec4(m[0] * s.x, 0);
    out[1] = Vec4(m[1] * s.y, 0);
    out[2] = Vec4(m[2] * s.z, 0);
    out[3] = Vec4(t, 1);
    return out;
}

// a * b for two matrices whose last rows are 0 0 0 1, as poses are.
Mat4 affine_product(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int j = 0; j < 3; ++j) out[j] = a[0] * b[j][0] + a[1] * b[j][1] + a[2] * b[j][2];
    out[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return out;
}

}  // namespace

Transform::Transform(Node& node) : node_(&node), changed_at_(++change_clock) {}

bool Transform::has_changed() const {
    for (const Node* n = node_; n; n = n->parent_)
        if (n->transform_.changed_at_ > cleared_at_) return true;
    return false;
}

void Transform::clear_changed() { cleared_at_ = change_clock; }

Transform* Transform::parent() const {
    return node_->parent_ ? &node_->parent_->transform_ : nullptr;
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    Node* new_parent = parent ? &parent->node() : nullptr;
    if (new_parent == node_->parent_) return;
    if (parent && (parent == this || parent->is_child_of(*this))) {
        log::error(cat("cannot put node \"", node_->name(), "\" under its own descendant"));
        return;
    }
    const Vec3 position_before = position();
    const Quat rotation_before = rotation();
    const Vec3 scale_before = lossy_scale();
    node_->world().reparent(*node_, new_parent);
    if (keep_world) {
        const Vec3 parent_scale = parent ? parent->lossy_scale() : Vec3(1);
        local_scale_ = Vec3(parent_scale.x != 0 ? scale_before.x / parent_scale.x : 0,
                            parent_scale.y != 0 ? scale_before.y / parent_scale.y : 0,
                            parent_scale.z != 0 ? scale_before.z / parent_scale.z : 0);
        set_position_and_rotation(position_before, rotation_before);
    }
    invalidate();
}

Transform& Transform::root() { return node_->root().transform_; }

int Transform::child_count() const { return node_->child_count(); }

Transform& Transform::child(int index) const { return node_->child(index)->transform_; }

Transform* Transform::find(std::string_view path) const {
    Node* n = node_->find_child(path);
    return n ? &n->transform_ : nullptr;
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Node* n = node_; n; n = n->parent_)
        if (n == other.node_) return true;
    return false;
}

void Transform::set_local_position(const Vec3& p) {
    local_position_ = p;
    invalidate();
}

void Transform::set_local_rotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    invalidate();
}

void Transform::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    invalidate();
}

Vec3 Transform::local_euler_angles() const { return math::euler_angles(local_rotation_); }

void Transform::set_local_euler_angles(const Vec3& degrees) {
    set_local_rotation(math::euler(degrees));
}

// Marks this node and everything below it as moved. The change stamp covers the subtree; the
// dirty marks stop where they are already set (switched-off wheels and rims that nobody reads
// stay dirty and cost nothing after the first mark).
void Transform::invalidate() {
    changed_at_ = ++change_clock;
    local_dirty_ = true;
    mark_dirty();
}

void Transform::mark_dirty() {
    if (dirty_) return;
    dirty_ = true;
    // Children already dirty are not called: below a dirty node everything is dirty.
    for (const auto& child : node_->children_) {
        Transform& t = child->transform_;
        if (!t.dirty_) t.mark_dirty();
    }
}

// The local matrix is kept between recomputes: most of them follow a parent's move (the car
// body moves every physics step; the nodes below it keep their own poses), which leaves it as
// it was.
void Transform::recompute_world() const {
    if (local_dirty_) {
        local_ = compose(local_position_, local_rotation_, local_scale_);
        local_dirty_ = false;
    }
    if (const Transform* p = parent()) {
        p->update_world();
        world_ = affine_product(p->world_, local_);
        world_rotation_ = glm::normalize(p->world_rotation_ * local_rotation_);
        world_scale_ = p->world_scale_ * local_scale_;
    } else {
        world_ = local_;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    }
    dirty_ = false;
    inverse_dirty_ = true;
    up_dirty_ = true;
    inverse_rotation_dirty_ = true;
}

void Transform::recompute_inverse() const {
    update_world();
    // The world matrix is affine (built from positions, rotations and scales), so its inverse
    // is the 3x3 part's inverse and the position taken back through it: about a third of a
    // general 4x4 inverse.
    const Mat3 inv = glm::inverse(Mat3(world_));
    inverse_world_ = Mat4(inv);
    inverse_world_[3] = Vec4(-(inv * Vec3(world_[3])), 1.0f);
    inverse_dirty_ = false;
}

void Transform::refresh_up() const {
    update_world();
    world_up_ = world_rotation_ * Vec3(0, 1, 0);
    up_dirty_ = false;
}

const Quat& Transform::inverse_rotation() const {
    update_world();
    if (inverse_rotation_dirty_) {
        inverse_rotation_ = glm::inverse(world_rotation_);
        inverse_rotation_dirty_ = false;
    }
    return inverse_rotation_;
}

Vec3 Transform::lossy_scale() const {
    update_world();
    return world_scale_;
}

void Transform::set_position(const Vec3& p) {
    const Transform* par = parent();
    local_position_ = par ? par->inverse_transform_point(p) : p;
    invalidate();
}

void Transform::set_rotation(const Quat& q) {
    const Transform* par = parent();
    local_rotation_ = glm::normalize(par ? par->inverse_rotation() * q : q);
    invalidate();
}

void Transform::set_position_and_rotation(const Vec3& p, const Quat& q) {
    const Transform* par = parent();
    local_position_ = par ? par->inverse_transform_point(p) : p;
    local_rotation_ = glm::normalize(par ? par->inverse_rotation() * q : q);
    invalidate();
}

Vec3 Transform::euler_angles() const { return math::euler_angles(rotation()); }

void Transform::set_euler_angles(const Vec3& degrees) { set_rotation(math::euler(degrees)); }

Vec3 Transform::transform_direction(const Vec3& d) const { return rotation() * d; }

Vec3 Transform::inverse_transform_direction(const Vec3& d) const { return inverse_rotation() * d; }

Vec3 Transform::transform_vector(const Vec3& v) const {
    update_world();
    return Mat3(world_) * v;
}

Vec3 Transform::inverse_transform_vector(const Vec3& v) const {
    update_world();
    return glm::inverse(Mat3(world_)) * v;
}

Mat4 Transform::world_to_local() const { return inverse_world(); }

void Transform::translate(const Vec3& v, Space space) {
    set_position(position() + (space == Space::Self ? transform_direction(v) : v));
}

void Transform::rotate(const Vec3& euler_degrees, Space space) {
    const Quat q = math::euler(euler_degrees);
    if (space == Space::Self) {
        set_local_rotation(local_rotation_ * q);
    } else {
        set_rotation(q * rotation());
    }
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        set_local_rotation(local_rotation_ * math::angle_axis(degrees, axis));
    } else {
        set_rotation(math::angle_axis(degrees, axis) * rotation());
    }
}

void Transform::rotate_around(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = math::angle_axis(degrees, axis);
    set_position_and_rotation(point + q * (position() - point), q * rotation());
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - position();
    if (math::sqr_magnitude(d) < 1e-12f) return;
    set_rotation(math::look_rotation(d, up));
}

}  // namespace engine
