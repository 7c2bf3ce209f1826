#pragma once
// Shared fixtures of the physics tests: ground, boxes and the test car (a 1200 kg box on four
// wheel colliders with a simple torque rule; no game code).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "tests/support/harness.h"

namespace test {

/// A harness with only the physics world installed.
struct PhysicsHarness {
    PhysicsHarness() : h(bare()) {
        world = &h.engine().add_subsystem(std::make_unique<engine::PhysicsWorld>());
    }
    /// Runs n physics steps (frames of exactly one step).
    void steps(int n) { h.frames(n, h.engine().config().physics_step); }
    Harness h;
    engine::PhysicsWorld* world = nullptr;
};

/// A static box whose top face lies at y = top (default: a 400 m square).
inline engine::Node& make_ground(float top = 0, engine::Vec3 size = {400, 1, 400},
                                 float slope_degrees = 0) {
    engine::Node& n = engine::create_node("Ground");
    n.transform().set_rotation(engine::math::euler({slope_degrees, 0, 0}));
    n.transform().set_position(n.transform().rotation() * engine::Vec3(0, -size.y / 2, 0) +
                               engine::Vec3(0, top, 0));
    n.add_component<engine::BoxCollider>(size);
    return n;
}

/// A dynamic box body.
inline engine::RigidBody& make_box(const char* name, engine::Vec3 position,
                                   engine::Vec3 size = {1, 1, 1}, float mass = 1) {
    engine::Node& n = engine::create_node(name);
    n.transform().set_position(position);
    n.add_component<engine::BoxCollider>(size);
    auto& body = n.add_component<engine::RigidBody>();
    body.set_mass(mass);
    return body;
}

/// The test car: body box 1.8 x 0.6 x 4.2 m of 1200 kg, wheelbase 2.6 m, track 1.6 m, default
/// wheels. Front wheels steer; the rear wheels drive with `drive_torque` each while the speed is
/// below `top_speed` (m/s), as the torque rule asks.
struct TestCar {
    engine::Node* node = nullptr;
    engine::RigidBody* body = nullptr;
    engine::WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
    float drive_torque = 0;
    float top_speed = 30;
    float throttle = 0;

    static constexpr float kWheelbase = 2.6f;
    static constexpr float kTrack = 1.6f;

    engine::WheelCollider& fl() { return *wheels[0]; }
    engine::WheelCollider& fr() { return *wheels[1]; }
    engine::WheelCollider& rl() { return *wheels[2]; }
    engine::WheelCollider& rr() { return *wheels[3]; }

    float speed() const { return engine::math::magnitude(body->velocity()); }
    float forward_speed() const { return body->local_velocity().z; }

    void steer(float degrees) {
        fl().steer_angle = degrees;
        fr().steer_angle = degrees;
    }
    void brake_all(float torque) {
        for (auto* w : wheels) w->brake_torque = torque;
    }
    /// The torque rule: full drive below the top speed, none above it.
    void apply_drive() {
        const float t = forward_speed() < top_speed ? drive_torque * throttle : 0;
        rl().motor_torque = t;
        rr().motor_torque = t;
    }
};

/// A component that runs a function every physics step (before the world steps).
class StepHook : public engine::Component {
public:
    explicit StepHook(std::function<void()> f) : f_(std::move(f)) {}
    void on_physics_step() override { f_(); }

private:
    std::function<void()> f_;
};

inline TestCar make_car(engine::Vec3 position, float yaw_degrees = 0) {
    using namespace engine;
    TestCar car;
    Node& n = create_node("TestCar");
    n.transform().set_position_and_rotation(position, math::euler({0, yaw_degrees, 0}));
    n.add_component<BoxCollider>(Vec3(1.8f, 0.6f, 4.2f));
    car.body = &n.add_component<RigidBody>();
    car.body->set_mass(1200);
    car.node = &n;
    const Vec3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        Node& w = create_node(names[i], &n);
        w.transform().set_local_position(mounts[i]);
        car.wheels[i] = &w.add_component<WheelCollider>();
    }
    return car;
}

/// Where the car rests: body centre 0.5 m above the ground (0.15 m of spring at the target
/// position plus the 0.35 m wheel radius).
constexpr float kCarRideHeight = 0.5f;

/// FNV-1a over raw float bits.
struct StateHash {
    std::uint64_t value = 1469598103934665603ull;
    void add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void add(const engine::Vec3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const engine::Quat& q) { add(q.w), add(q.x), add(q.y), add(q.z); }
};

}  // namespace test
