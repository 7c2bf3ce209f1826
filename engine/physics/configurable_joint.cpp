/*
 * Registers the joint with the world current at switch-on and keeps that world for removal and for
 * apply_changes(), which does nothing while world_ is null.
 */
#include "engine/physics/configurable_joint.h"

#include "engine/physics/physics_world.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() {
    if (world_) world_->remove(*this);
}

void ConfigurableJoint::on_switch_on() {
    world_ = PhysicsWorld::current();
    if (world_) world_->add(*this);
}

void ConfigurableJoint::on_switch_off() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

void ConfigurableJoint::on_destroy() { on_switch_off(); }

void ConfigurableJoint::apply_changes() {
    if (world_) world_->joint_changed(*this);
}

}  // namespace engine
