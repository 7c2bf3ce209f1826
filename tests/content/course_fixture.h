#pragma once
// The test course with one of the seven cars as the player car, and helpers to drive it by
// writing its inputs every frame.

#include <functional>

#include "content/scenes/test_course.h"
#include "engine/prefs/prefs.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "game/player_car/Olvex_Skidmarks.h"
#include "tests/support/harness.h"

namespace test {

struct Pedals {
    float gas = 0, brake = 0, steer = 0, handbrake = 0;
};

class CourseRun {
public:
    explicit CourseRun(int car_number) {
        engine::Prefs::set_int("Choose_Cars", car_number);
        h.load_scene("TestCourse");
        car = engine::find("Varnok");
        ctl = car->get_component<Olvex_CarControllerV3>();
        // These runs write the car's inputs themselves: the touch controls stay out of it.
        if (auto* hud = engine::find_first<Olvex_MobileButtons>()) hud->set_enabled(false);
    }

    /// Drives for up to `seconds`, writing `pedals` before every frame, until `done` holds.
    /// Returns the seconds driven.
    float drive(float seconds, Pedals pedals, const std::function<bool()>& done = nullptr) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            ctl->gasInput = pedals.gas;
            ctl->brakeInput = pedals.brake;
            ctl->steerInput = pedals.steer;
            ctl->handbrakeInput = pedals.handbrake;
            h.frames(1);
            if (done && done()) return static_cast<float>(i + 1) / 60.0f;
        }
        return seconds;
    }

    Olvex_Skidmarks* skidmarks() const { return engine::find_first<Olvex_Skidmarks>(); }

    Harness h;
    engine::Node* car = nullptr;
    Olvex_CarControllerV3* ctl = nullptr;
};

}  // namespace test
