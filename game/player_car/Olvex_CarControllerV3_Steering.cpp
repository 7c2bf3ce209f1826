// Steering lock by speed, anti-roll bars, drift detection, the steering and traction aids, the
// ESP check and the drift behaviour's yaw push. Each wheel applies its own steering and brakes
// in its frame step (Olvex_WheelCollider).

#include "engine/core/time.h"
#include "engine/physics/wheel_collider.h"
#include "game/player_car/CarMath.h"
#include "game/player_car/DriftManager.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_WheelCollider.h"

using carmath::ratio;
using engine::Quat;
using engine::Vec3;
using engine::math::clamp;
using engine::math::lerp;

namespace {

// One wheel as its bars read it: grounded, its travel (0 at full compression, 1 at full
// extension and in the air) and the axis and point its bars push at, each read once for both
// of its bars.
struct BarEnd {
    explicit BarEnd(Olvex_WheelCollider* w) {
        if (!w) return;
        engine::WheelCollider& wc = w->wheelCollider();
        engine::WheelHit hit;
        if (!wc.get_ground_hit(hit)) return;
        grounded = wc.is_grounded();
        const engine::Transform& t = w->transform();
        if (grounded) {
            up = t.up();
            at = t.position();
        }
        const float y = t.inverse_transform_point(hit.point).y;
        // A wheel with no travel cannot lean on the bar: its ratio would be infinite and throw
        // the body into NaN.
        travel = wc.suspension_distance <= 0 ? 0 : (-y - wc.radius) / wc.suspension_distance;
    }
    bool grounded = false;
    float travel = 1;
    Vec3 up{0}, at{0};
};

// Pushes a pair of wheels apart or together along their up axes by the difference of their
// travel: the bar that keeps the body level.
void bar(engine::RigidBody& body, const BarEnd& a, const BarEnd& b, float k) {
    const float force = (a.travel - b.travel) * k;
    if (a.grounded) body.add_force_at_position(a.up * -force, a.at);
    if (b.grounded) body.add_force_at_position(b.up * force, b.at);
}

}  // namespace

void Olvex_CarControllerV3::SteeringLock() {
    steerAngle = lerp(orgSteerAngle, highspeedsteerAngle, ratio(speed, highspeedsteerAngleAtspeed));
}

void Olvex_CarControllerV3::AntiRollBars() {
    engine::RigidBody& body = *rigid;
    const BarEnd fl(FrontLeftWheelCollider.get()), fr(FrontRightWheelCollider.get());
    const BarEnd rl(RearLeftWheelCollider.get()), rr(RearRightWheelCollider.get());
    bar(body, fl, fr, antiRollFrontHorizontal);
    bar(body, rl, rr, antiRollRearHorizontal);
    bar(body, fl, rl, antiRollVertical);
    bar(body, fr, rr, antiRollVertical);
}

void Olvex_CarControllerV3::DriftCheck() {
    if (!RearRightWheelCollider) return;
    engine::WheelHit hit;
    RearRightWheelCollider->wheelCollider().get_ground_hit(hit);
    DriftDetect(hit.sideways_slip);
}

void Olvex_CarControllerV3::DriftDetect(float s) {
    // driftingNow is still the previous step's flag here.
    driftAngle = speed > 1 && driftingNow ? s * 0.375f : 0;
    if (std::abs(s) <= 0.25f) {
        driftingNow = false;
        if (manager) manager->StopDrift();
    } else {
        driftingNow = true;
        if (manager) manager->StartDrfit();
    }
}

void Olvex_CarControllerV3::ESPCheck() {
    auto side = [](Olvex_WheelCollider* w) {
        engine::WheelHit hit;
        if (w) w->wheelCollider().get_ground_hit(hit);
        return w ? hit.sideways_slip : 0.0f;
    };
    frontSlip = side(FrontLeftWheelCollider.get()) + side(FrontRightWheelCollider.get());
    rearSlip = side(RearLeftWheelCollider.get()) + side(RearRightWheelCollider.get());
    overSteering = std::abs(frontSlip) >= ESPThreshold;
    underSteering = std::abs(rearSlip) >= ESPThreshold;
    ESPAct = overSteering || underSteering;
}

void Olvex_CarControllerV3::SteerHelper() { SteerHelper(rigid->local_velocity().z); }

void Olvex_CarControllerV3::SteerHelper(float forward) {
    if (!steeringDirection || !velocityDirection) {
        auto marker = [&](const char* name, Vec3 at) {
            engine::Node& m = engine::create_node(name, &node());
            m.transform().set_local_position(at);
            m.transform().set_local_rotation(Quat(1, 0, 0, 0));
            m.transform().set_local_scale({0.1f, 0.1f, 3});
            return engine::Ref<engine::Node>(m);
        };
        if (!steeringDirection) steeringDirection = marker("Steering Direction", {1, 2, 0});
        if (!velocityDirection) velocityDirection = marker("Velocity Direction", {-1, 2, 0});
        return;
    }
    for (const auto& w : allWheelColliders)
        if (w && !w->wheelCollider().is_grounded()) return;

    const float step = engine::Time::fixed_delta();
    const Vec3 up = transform().up();
    velocityAngle = rigid->angular_velocity().y * clamp(forward, -1.0f, 1.0f) * 57.29578f;

    engine::Transform& vel = velocityDirection->transform();
    engine::Transform& str = steeringDirection->transform();
    vel.set_local_rotation(engine::math::slerp(
        vel.local_rotation(),
        engine::math::angle_axis(clamp(velocityAngle / 3, -45.0f, 45.0f), {0, 1, 0}), step * 20));
    const float steer =
        FrontLeftWheelCollider ? FrontLeftWheelCollider->wheelCollider().steer_angle : 0;
    str.set_local_rotation(engine::math::angle_axis(steer, {0, 1, 0}));

    const float sign = str.local_rotation().y > vel.local_rotation().y ? 1.0f : -1.0f;
    const float a = engine::math::angle(vel.local_rotation(), str.local_rotation());
    rigid->add_relative_torque(Vec3(0, 1, 0) * steerHelperAngularVelStrength * sign * a *
                                   (clamp(forward, -10.0f, 10.0f) / 500.0f),
                               engine::ForceMode::VelocityChange);

    const float yaw = engine::math::euler_yaw(transform().rotation());
    if (std::abs(oldRotation - yaw) < 10) {
        const float turn = (yaw - oldRotation) * steerHelperLinearVelStrength * 0.5f;
        rigid->set_velocity(engine::math::angle_axis(turn, up) * rigid->velocity());
    }
    oldRotation = yaw;
}

void Olvex_CarControllerV3::TractionHelper() {
    const Vec3 up = transform().up();
    Vec3 v = rigid->velocity();
    v -= up * engine::math::dot(up, v);
    v = engine::math::normalize(v);
    angle = -std::asin(
        clamp(engine::math::dot(engine::math::cross(transform().forward(), v), up), -1.0f, 1.0f));
    angularVelo = rigid->angular_velocity().y;
    for (Olvex_WheelCollider* w : {FrontLeftWheelCollider.get(), FrontRightWheelCollider.get()}) {
        if (!w) continue;
        const float steer = w->wheelCollider().steer_angle;
        w->tractionHelpedSidewaysStiffness =
            angle * steer >= 0
                ? 1
                : 1 - clamp(tractionHelperStrength * std::abs(angularVelo), 0.0f, 1.0f);
    }
}

void Olvex_CarControllerV3::DriftYawPush() {
    if (OlvexSettings().behaviorType != Olvex_Settings::BehaviorType::Drift) return;
    if (!RearLeftWheelCollider || !RearLeftWheelCollider->wheelCollider().is_grounded()) return;
    rigid->add_relative_torque(Vec3(0, 1, 0) * (steerInput * _gasInput()),
                               engine::ForceMode::Acceleration);
}
