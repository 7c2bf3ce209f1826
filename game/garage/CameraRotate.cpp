/*
 * Turns pointer movement into an orbit around a target node. Each late frame adds to yaw, pitch
 * and the desired distance, eases the used rotation and distance towards them, and derives the
 * camera's position from both. Init has to run first, because it seeds the angles from the
 * camera's pose and the distances from averageDistance.
 */
#include "game/garage/CameraRotate.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/garage/GaragePointer.h"

// At most one turn is added or taken off: 370 becomes 10, but 800 becomes 440 before the clamp.
float CameraRotate::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::math::clamp(angle, min, max);
}

void CameraRotate::Init() {
    // Both distances restart together, so an earlier zoom is dropped and no easing is left over.
    currentDistance = desiredDistance = averageDistance;
    engine::Transform& t = transform();
    position = t.position();
    rotation = currentRotation = desiredRotation = t.rotation();
    xDeg_ = engine::math::angle(engine::Vec3(1, 0, 0), t.right());
    yDeg_ = engine::math::angle(engine::Vec3(0, 1, 0), t.up());
    if (engine::Node* target = targetObject.get())
        position = target->transform().position() -
                   (rotation * engine::Vec3(0, 0, currentDistance) + targetOffset);
}

void CameraRotate::on_switch_on() {
    if (engine::Node* cars = engine::find_by_tag(tags::Cars))
        targetObject = cars;
    else
        targetObject = localTarget;
    links::set_active(localCarObject, false);
    // Comes after the target is chosen, because Init works out position from it.
    Init();
}

void CameraRotate::on_first_frame() {
    Instace = this;
    Init();
    Startpos = transform().position();
    StartRot = transform().rotation();
}

void CameraRotate::T1() {
    if (engine::Node* n = Canvas.get())
        if (auto* canvas = n->get_component<engine::Canvas>()) canvas->set_enabled(false);
}

void CameraRotate::on_late_frame() {
    if (GaragePointer::held()) engine::log::debug("mouse button zero");
    xDeg_ += GaragePointer::axis("Mouse X") * xSpeed * 0.02f;
    yDeg_ -= GaragePointer::axis("Mouse Y") * ySpeed * 0.02f;
    yDeg_ = ClampAngle(yDeg_, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    engine::Transform& t = transform();
    desiredRotation = engine::math::euler({yDeg_, xDeg_, 0});
    // With the default zoomDampening of 5 the factor is 0.1, so a tenth of the remaining turn is
    // made each frame.
    rotation = engine::math::lerp(t.rotation(), desiredRotation, 0.02f * zoomDampening);
    currentRotation = rotation;
    t.set_rotation(rotation);
    idleTimer = idleSmooth = 0;

    // The zoom step scales with the distance, so equal scroll steps zoom by equal ratios.
    desiredDistance -= GaragePointer::axis("Mouse ScrollWheel") * 0.02f *
                       static_cast<float>(zoomSpeed) * std::fabs(desiredDistance);
    // Limited before the easing, so currentDistance is not drawn towards a value outside the
    // range.
    desiredDistance = engine::math::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = engine::math::lerp(currentDistance, desiredDistance, 0.02f * zoomDampening);

    engine::Node* target = targetObject.get();
    // Without a target the camera still turns, but it keeps its place.
    if (!target) return;
    position = target->transform().position() -
               (rotation * engine::Vec3(0, 0, currentDistance) + targetOffset);
    t.set_position(position);
}
