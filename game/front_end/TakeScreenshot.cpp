/*
 * Saves numbered screenshots on a key press and moves its node with the keyboard. Capture offers
 * the path from next_file to the subsystems in turn until one reports a save. The stored index
 * goes up only then, so a failed attempt leaves the same name for the next one.
 */
#include "game/front_end/TakeScreenshot.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace {
constexpr const char* kIndexKey = "ScreenshotIndex";
}

std::filesystem::path TakeScreenshot::next_file() {
    // With nothing stored the first file is Screenshot0.png.
    const int index = engine::Prefs::get_int(kIndexKey, 0);
    return engine::Application::data_dir() / ("Screenshot" + std::to_string(index) + ".png");
}

bool TakeScreenshot::Capture() {
    const std::filesystem::path file = next_file();
    for (engine::Subsystem* s : engine::Engine::current().subsystems()) {
        if (!s->save_screenshot(file)) continue;
        engine::Prefs::set_int(kIndexKey, engine::Prefs::get_int(kIndexKey, 0) + 1);
        return true;
    }
    engine::log::info("screenshot skipped: nothing draws frames in this run");
    return false;
}

void TakeScreenshot::on_frame() {
    using engine::Input;
    using engine::Key;
    if (Input::key_down(Key::L)) Capture();
    const float step = speed * engine::Time::delta();
    // The boost applies to forward and backward motion only: at speed 10 that is 40 units per
    // second, against 10 sideways.
    const float boost = Input::key(Key::LeftShift) ? 4.0f : 1.0f;
    const float forward = (Input::key(Key::W) ? 1.0f : 0.0f) - (Input::key(Key::S) ? 1.0f : 0.0f);
    const float side = (Input::key(Key::D) ? 1.0f : 0.0f) - (Input::key(Key::A) ? 1.0f : 0.0f);
    // Opposite keys held together cancel to 0 and count as no movement.
    if (forward == 0 && side == 0) return;
    engine::Transform& t = node().transform();
    t.set_position(t.position() + t.forward() * (forward * step * boost) +
                   t.right() * (side * step));
}
