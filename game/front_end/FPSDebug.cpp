/*
 * Measures and draws the frame rate in separate steps that share a few fields. on_frame times the
 * hold and raises the static show flag, on_late_frame turns the real frame time into fps_s, and
 * on_overlay draws that string once show is set. The text is refreshed even while hidden, so it is
 * current when the overlay appears.
 */
#include "game/front_end/FPSDebug.h"

#include <cmath>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace {

constexpr double kHoldSeconds = 5;

engine::Vec2 reference_scale() {
    return {static_cast<float>(engine::Screen::width()) / 1280.0f,
            static_cast<float>(engine::Screen::height()) / 800.0f};
}

// One decimal at most, no zero decimal and no lone leading zero: 16.7, 16, .5.
std::string one_decimal(double v) {
    // Rounding to whole tenths first lets a carry reach the whole part: 16.67 gives 167 and
    // "16.7", while 15.96 gives 160 and "16".
    const long long tenths = std::llround(v * 10);
    const long long whole = tenths / 10;
    const long long decimal = tenths % 10;
    std::string out = whole != 0 ? std::to_string(whole) : std::string();
    if (decimal != 0) out += "." + std::to_string(decimal);
    return out;
}

}  // namespace

// For a rate of 60 the frame time is 1000 / 60 = 16.67, so the text is "16.7 msf", then "(60 FPS)"
// on the next line. The rate must not be zero; on_late_frame ensures this by skipping frames of no
// time.
std::string FPSDebug::format_text(float rate) {
    const long long whole = std::llrint(rate);  // the default rounding: halves to even
    return one_decimal(1000.0 / rate) + " msf\n(" + std::to_string(whole) + " FPS)";
}

engine::ui::Rect FPSDebug::screen_rect() const {
    const engine::Vec2 s = reference_scale();
    return {fps_rect.x * s.x, fps_rect.y * s.y, fps_rect.width * s.x, fps_rect.height * s.y};
}

void FPSDebug::on_wake() {
    // The early return keeps a duplicate from replacing instanceRef or being kept across loads.
    if (FPSDebug* live = instanceRef.get(); live && live != this) {
        engine::destroy(node());
        return;
    }
    instanceRef = this;
    engine::keep_across_loads(node());
}

void FPSDebug::on_first_frame() { fps_label.font_size = font_size; }

void FPSDebug::on_frame() {
    if (show) {
        fps_label.color = font_color;
        fps_label.font_size = font_size;
    }
    const bool held = engine::Input::back_held() || engine::Input::touch_count() >= 3;
    if (!held) {
        // Letting go at any point restarts the count, so only an unbroken hold reaches the limit.
        timer = 0;
        return;
    }
    if (timer < kHoldSeconds) timer += engine::Time::unscaled_delta();
    if (timer >= kHoldSeconds) {
        show = true;
        timer = 0;
    }
}

void FPSDebug::on_late_frame() {
    const float dt = engine::Time::unscaled_delta();
    if (dt <= 0) return;
    // The frame that brings the timer to zero or below still returns; the text changes on the next
    // one.
    if (update_timer > 0) {
        update_timer -= dt;
        return;
    }
    fps = 1.0f / dt;
    update_timer = 0.25f;
    fps_s = format_text(fps);
}

void FPSDebug::on_overlay() {
    if (!show) return;
    // The scale goes on a copy, leaving fps_label unscaled.
    engine::ui::LabelStyle style = fps_label;
    style.scale = reference_scale();
    engine::ui::label(fps_rect, fps_s, style);
}
