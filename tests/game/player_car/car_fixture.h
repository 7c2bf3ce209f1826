#pragma once
// A car on a flat asphalt slab (or any ground the test lays), with no touch controls: tests
// write its inputs and step frames or physics steps.

#include <functional>

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/levels/ground.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "game/common/ObjectNames.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_Settings.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "game/race/ButtonsCode.h"
#include "tests/support/harness.h"

namespace test {

class CarFixture {
public:
    /// Lays the ground with `lay` (a flat asphalt slab when empty) and builds car `number` on
    /// it as the player's car; `before` runs first (to change the shared settings, say).
    /// `tune` changes the car's fields before it wakes.
    explicit CarFixture(int number = 1, std::function<void()> lay = {},
                        std::function<void()> before = {},
                        std::function<void(Olvex_CarControllerV3&)> tune = {}) {
        h.load_scene("Fixture", [&] {
            if (before) before();
            if (lay) {
                lay();
            } else {
                content::slab("Ground", {0, 0, 0}, {400, 400}, content::kAsphalt,
                              engine::Vec4(0.3f));
            }
            car =
                &content::build_car(number, names::Varnok, {0, 0.05f, 0}, engine::Quat(1, 0, 0, 0));
            car->set_tag(tags::Player);
            if (tune) tune(*car->get_component<Olvex_CarControllerV3>());
        });
        ctl = car->get_component<Olvex_CarControllerV3>();
        body = car->get_component<engine::RigidBody>();
        ButtonsCode::playerCarControl = true;
    }

    Olvex_Settings& settings() { return ctl->OlvexSettings(); }

    /// Puts the car at rest at `at`.
    void place(const engine::Vec3& at) {
        car->transform().set_position_and_rotation(at, engine::Quat(1, 0, 0, 0));
        body->set_velocity(engine::Vec3(0));
        body->set_angular_velocity(engine::Vec3(0));
    }

    /// Runs frames of 1/50 s (one physics step each) with the inputs written before each.
    void steps(int n, float gas = 0, float brake = 0, float steer = 0, float handbrake = 0) {
        for (int i = 0; i < n; ++i) {
            ctl->gasInput = gas;
            ctl->brakeInput = brake;
            ctl->steerInput = steer;
            ctl->handbrakeInput = handbrake;
            h.frames(1, 0.02);
        }
    }
    void seconds(float s, float gas = 0, float brake = 0, float steer = 0, float handbrake = 0) {
        steps(static_cast<int>(s * 50 + 0.5f), gas, brake, steer, handbrake);
    }

    Olvex_WheelCollider& fl() { return *ctl->FrontLeftWheelCollider; }
    Olvex_WheelCollider& fr() { return *ctl->FrontRightWheelCollider; }
    Olvex_WheelCollider& rl() { return *ctl->RearLeftWheelCollider; }
    Olvex_WheelCollider& rr() { return *ctl->RearRightWheelCollider; }

    Harness h;
    engine::Node* car = nullptr;
    Olvex_CarControllerV3* ctl = nullptr;
    engine::RigidBody* body = nullptr;
};

}  // namespace test
