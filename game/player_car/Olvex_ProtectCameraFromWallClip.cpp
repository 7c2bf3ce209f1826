/*
 * Sets how far behind its pivot the chase camera sits, once a frame in the late step. The distance
 * found on the first frame is the resting one; later frames sweep backwards for obstacles, take
 * the nearest that counts as the target and ease the current distance towards it. The distance and
 * its smoothing velocity carry over between frames, so the movement stays continuous.
 */
#include "game/player_car/Olvex_ProtectCameraFromWallClip.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/player_car/Olvex_Camera.h"

using engine::Vec3;

void Olvex_ProtectCameraFromWallClip::on_first_frame() {
    if (!OlvexCam) return;
    if (OlvexCam->cam) cam_ = &OlvexCam->cam->node();
    pivot_ = OlvexCam->pivot;
    // The camera must still be at its resting offset here, as this length becomes the farthest
    // distance used later.
    if (cam_) originalDist_ = engine::math::magnitude(cam_->transform().local_position());
    currentDist_ = originalDist_;
}

// Triggers and the colliders of a body tagged `dontClipTag` (the player's car) never clip.
bool Olvex_ProtectCameraFromWallClip::Ignored(const engine::Collider& c) const {
    if (c.is_trigger()) return true;
    const engine::RigidBody* body = c.attached_body();
    return body && body->node().compare_tag(dontClipTag);
}

void Olvex_ProtectCameraFromWallClip::on_late_frame() {
    if (!OlvexCam || !cam_ || !pivot_) return;
    using Mode = Olvex_Camera::CameraMode;
    const Mode mode = OlvexCam->cameraMode;
    if (mode == Mode::FPS || mode == Mode::WHEEL || mode == Mode::TOP) {
        // These views sit at the parent's origin, so no sweep is needed.
        cam_->transform().set_local_position(Vec3(0));
        return;
    }

    const engine::Transform& pivot = pivot_->transform();
    Vec3 start = pivot.position() + pivot.forward() * sphereCastRadius;
    const Vec3 back = -pivot.forward();
    bool inside = false;
    for (engine::Collider* c : engine::physics::overlap_sphere(start, sphereCastRadius)) {
        if (!Ignored(*c)) {
            inside = true;
            break;
        }
    }
    std::vector<engine::RaycastHit> hits;
    if (inside) {
        start += pivot.forward() * sphereCastRadius;
        hits = engine::physics::raycast_all(start, back, originalDist_ - sphereCastRadius);
    } else {
        // The sweep starts one radius ahead of the pivot, and the added radius makes up for it:
        // the sphere's centre ends originalDist_ behind the pivot.
        hits = engine::physics::sphere_cast_all(start, sphereCastRadius, back,
                                                originalDist_ + sphereCastRadius);
    }
    // The loop below stops at the first hit that counts, which is the nearest only if the hits are
    // in order.
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return a.distance < b.distance; });

    float target = originalDist_;
    protecting = false;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider || Ignored(*hit.collider)) continue;
        // Behind the pivot local z is negative, so a hit at z = -3 gives a distance of 3.
        target = -pivot.inverse_transform_point(hit.point).z;
        protecting = true;
        break;
    }
    const float time = currentDist_ > target ? clipMoveTime : returnTime;
    currentDist_ = engine::math::smooth_damp(currentDist_, target, moveVelocity_, time,
                                             engine::math::kInfinity, engine::Time::delta());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a resting distance of 0.3 with a closest of 0.5 gives 0.5.
    currentDist_ =
        std::clamp(currentDist_, closestDistance, std::max(closestDistance, originalDist_));
    cam_->transform().set_local_position({0, 0, -currentDist_});
}
