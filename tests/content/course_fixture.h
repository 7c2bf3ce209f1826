#pragma once
// The test course with one of the seven cars as the player car, and helpers to drive it as a
// script: through the car's driver seam, so the touch controls leave it alone.

#include <functional>

#include "content/scenes/test_course.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneNames.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_Skidmarks.h"
#include "tests/support/harness.h"

namespace test {

struct Pedals {
    float gas = 0, brake = 0, steer = 0, handbrake = 0;
};

class CourseRun {
public:
    explicit CourseRun(int car_number) {
        engine::Prefs::set_int(keys::Choose_Cars, car_number);
        h.load_scene(scenes::TestCourse);
        car = engine::find(names::Varnok);
        ctl = car->get_component<Olvex_CarControllerV3>();
        ctl->scriptDriven = true;
    }

    /// Drives for up to `seconds`, writing `pedals` before every frame, until `done` holds.
    /// Returns the seconds driven.
    float drive(float seconds, Pedals pedals, const std::function<bool()>& done = nullptr) {
        const int frames = static_cast<int>(seconds * 60);
        DriverInput in;
        in.gas = pedals.gas;
        in.brake = pedals.brake;
        in.steer = pedals.steer;
        in.handbrake = pedals.handbrake;
        for (int i = 0; i < frames; ++i) {
            ctl->Drive(DriverInput::Driver::Script, in);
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
