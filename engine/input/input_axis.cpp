#include "engine/input/input_axis.h"

#include "engine/math/mathf.h"

namespace engine {

float step_key_axis(float value, float target, const AxisSettings& settings, float dt) {
    if (target == 0.0f) return math::move_towards(value, 0.0f, settings.gravity * dt);
    if (settings.snap && value * target < 0.0f) value = 0.0f;
    return math::move_towards(value, target, settings.sensitivity * dt);
}

std::vector<AxisSettings> default_axes() {
    std::vector<AxisSettings> axes;
    axes.push_back(
        {.name = "Horizontal", .positive = {Key::D, Key::Right}, .negative = {Key::A, Key::Left}});
    axes.push_back(
        {.name = "Vertical", .positive = {Key::W, Key::Up}, .negative = {Key::S, Key::Down}});
    axes.push_back({.name = "Mouse X", .source = AxisSource::PointerDragX, .sensitivity = 0.1f});
    axes.push_back({.name = "Mouse Y", .source = AxisSource::PointerDragY, .sensitivity = 0.1f});
    axes.push_back(
        {.name = "Mouse ScrollWheel", .source = AxisSource::ScrollWheel, .sensitivity = 0.1f});
    axes.push_back({.name = "Tilt",
                    .positive = {Key::Right},
                    .negative = {Key::Left},
                    .sensitivity = 2,
                    .gravity = 2,
                    .gamepad_stick_x = true});
    return axes;
}

}  // namespace engine
