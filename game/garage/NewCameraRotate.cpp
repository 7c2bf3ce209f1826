/*
 * Orbits the camera around a target from accumulated yaw and pitch. Waking shows the showroom
 * cars, the first frame takes the starting angles and picks the target, and each late frame turns
 * held drags into a new pose. Without a target the camera stays where it is.
 */
#include "game/garage/NewCameraRotate.h"

#include "engine/math/mathf.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/front_end/GameQuit.h"
#include "game/garage/CameraRotate.h"
#include "game/garage/GaragePointer.h"

float NewCameraRotate::ClampAngle(float angle, float min, float max) {
    return CameraRotate::ClampAngle(angle, min, max);
}

// The persistent showroom cars made at start-up; the Ref reads null once they are gone.
void NewCameraRotate::loadGarage(bool value) { links::set_active(GameQuit::rtCars, value); }

void NewCameraRotate::on_wake() { loadGarage(true); }
void NewCameraRotate::on_destroy() { loadGarage(false); }

void NewCameraRotate::on_first_frame() {
    const engine::Vec3 e = transform().euler_angles();
    // Yaw is the turn about the y axis and pitch the turn about x, so the names cross over;
    // starting from them avoids a jump on the first drag.
    x_ = e.y;
    y_ = e.x;
    if (auto* body = node().get_component<engine::RigidBody>()) {
        rigidbody = &node();
        // Keeps physics from turning the camera against the orbit.
        body->set_constraints(engine::RigidBody::FreezeRotation);
    }
    if (engine::Node* cars = engine::find_by_tag(tags::Cars)) {
        target = cars;
        return;
    }
    links::set_active(localCarObject, true);
    target = localTarget;
}

void NewCameraRotate::on_late_frame() {
    // Without a hold the camera stays put, and the wheel does not zoom either.
    if (!GaragePointer::held()) return;
    engine::Node* centre = target.get();
    if (!centre) return;
    // Yaw scales with distance and pitch does not: at the default distance of 5, one unit of axis
    // gives 120 * 5 * 0.02 = 12 degrees of yaw but 2.4 of pitch.
    x_ += GaragePointer::axis("Mouse X") * xSpeed * distance * 0.02f;
    y_ -= GaragePointer::axis("Mouse Y") * ySpeed * 0.02f;
    y_ = ClampAngle(y_, yMinLimit, yMaxLimit);
    rotation = engine::math::euler({y_, x_, 0});
    // A scroll of 0.1 moves the camera from 5 to 4.5, within the limits.
    distance = engine::math::clamp(distance - GaragePointer::axis("Mouse ScrollWheel") * 5,
                                   distanceMin, distanceMax);
    // The offset points back along the view direction, so the camera faces the centre from the
    // chosen distance.
    const engine::Vec3 position =
        rotation * engine::Vec3(0, 0, -distance) + centre->transform().position();
    transform().set_position_and_rotation(position, rotation);
}
