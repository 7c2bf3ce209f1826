/*
 * Rocks a car's body either by hanging it from a jointed rigid body or by writing its local
 * rotation in each physics step. on_wake fetches the car's rigid body and lean factors; without
 * that body neither way does anything. In joint mode BuildJoint moves the colliders to the car
 * before it reparents this node, then keeps the joint's body for SmoothJoint. In lean mode
 * on_physics_step feeds the car's motion to Lean, which carries its eased angles from step to step
 * in verticalLean and horizontalLean.
 */
#include "game/player_car/Olvex_Chassis.h"

#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/sphere_collider.h"
#include "game/player_car/Olvex_CarControllerV3.h"

using engine::math::clamp;
using engine::math::lerp;

void Olvex_Chassis::on_wake() {
    if (auto* car = get_component_in_parent<Olvex_CarControllerV3>()) {
        mainRigid = car->get_component<engine::RigidBody>();
        chassisVerticalLean = car->chassisVerticalLean;
        chassisHorizontalLean = car->chassisHorizontalLean;
    }
}

void Olvex_Chassis::on_first_frame() {
    if (!Settings().dontUseChassisJoint) BuildJoint();
}

// Runs before BuildJoint moves this node, while the colliders still stand at their places on the
// car. Boxes and spheres are rebuilt with their own size and centre, and take over the trigger
// flag and material.
void Olvex_Chassis::LeaveColliders(engine::Node& car, engine::Node& holder) {
    for (engine::Collider* c : node().get_components_in_children<engine::Collider>()) {
        engine::Node& from = c->node();
        engine::Node& copy = engine::create_node(from.name(), &holder);
        copy.set_layer(from.layer());
        copy.transform().set_position_and_rotation(from.transform().position(),
                                                   from.transform().rotation());
        // The copy hangs under the car, so the car's own scale is divided out: a collider of world
        // scale 3 on a car of scale 2 gets a local scale of 1.5.
        copy.transform().set_local_scale(from.transform().lossy_scale() /
                                         car.transform().lossy_scale());
        engine::Collider* made = nullptr;
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c))
            made = &copy.add_component<engine::BoxCollider>(box->size(), box->center());
        else if (auto* ball = dynamic_cast<engine::SphereCollider*>(c))
            made = &copy.add_component<engine::SphereCollider>(ball->radius(), ball->center());
        if (made) {
            made->set_trigger(c->is_trigger());
            made->set_material(c->material());
        }
    }
    // A second pass, because the loop above reads its shapes and poses from the originals.
    for (engine::Collider* c : node().get_components_in_children<engine::Collider>(true))
        engine::destroy(c);
}

void Olvex_Chassis::BuildJoint() {
    engine::RigidBody* body = mainRigid.get();
    if (!body || !Settings().chassisJoint) return;
    engine::Node& car = body->node();
    engine::Node& holder = engine::create_node("Colliders", &car);
    LeaveColliders(car, holder);
    engine::Node* joint_node = engine::instantiate(Settings().chassisJoint, &car);
    if (!joint_node) return;
    joint_node->transform().set_local_position(engine::Vec3(0));
    joint_node->transform().set_local_rotation(engine::Quat(1, 0, 0, 0));
    if (auto* joint = joint_node->get_component<engine::ConfigurableJoint>()) {
        joint->connected_body = body;
        joint->auto_configure_connected_anchor = false;
        joint->apply_changes();
    }
    node().set_parent(joint_node);
    jointBody_ = joint_node->get_component<engine::RigidBody>();
    // The joint body's centre of mass sits one unit above the car's along y.
    if (jointBody_) jointBody_->set_center_of_mass(body->center_of_mass() + engine::Vec3(0, 1, 0));
}

// jointBody_ is null until BuildJoint has run, so a switch on before the first frame starts
// nothing.
void Olvex_Chassis::on_switch_on() {
    if (jointBody_) start_routine(SmoothJoint());
}

// A body switched on mid-race would be drawn between two far poses once: it jumps a step first.
engine::Routine Olvex_Chassis::SmoothJoint() {
    engine::RigidBody* b = jointBody_.get();
    if (!b) co_return;
    b->set_interpolation(engine::RigidBody::Interpolation::None);
    co_await engine::wait_physics_step();
    // The reference is tested again because the body may have been destroyed during the wait.
    if (jointBody_) jointBody_->set_interpolation(engine::RigidBody::Interpolation::Interpolate);
}

void Olvex_Chassis::Lean(const engine::Vec3& w, float forwardSpeed, float step) {
    const float sign = forwardSpeed >= 0 ? 1.0f : -1.0f;
    verticalLean = clamp(lerp(verticalLean, w.x * chassisVerticalLean, step * 5), -3.0f, 3.0f);
    horizontalLean =
        clamp(lerp(horizontalLean, w.y * sign * chassisHorizontalLean, step * 5), -3.0f, 3.0f);
    // Keeps a NaN or infinite lean out of the node's rotation.
    if (!std::isfinite(verticalLean) || !std::isfinite(horizontalLean)) return;
    if (verticalLean == 0 && horizontalLean == 0) return;
    engine::Transform& t = node().transform();
    // Yaw is read back from the current rotation, so only the other two angles are replaced.
    t.set_local_euler_angles(
        {verticalLean, engine::math::euler_yaw(t.local_rotation()), horizontalLean});
}

void Olvex_Chassis::on_physics_step() {
    if (!Settings().dontUseChassisJoint || !mainRigid) return;
    Lean(mainRigid->local_angular_velocity(), mainRigid->local_velocity().z,
         static_cast<float>(engine::Time::fixed_delta()));
}
