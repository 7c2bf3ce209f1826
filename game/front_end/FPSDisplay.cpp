/*
 * Refreshes the rate text each frame, moves the window by the pointer's delta while a drag is on,
 * and draws the text centred in it.
 */
#include "game/front_end/FPSDisplay.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"

void FPSDisplay::on_frame() {
    using engine::Input;
    const float dt = engine::Time::unscaled_delta();
    // A frame of no time keeps the previous text and avoids dividing by zero.
    if (dt > 0) text = std::to_string(std::lround(1.0f / dt)) + " FPS";
    const engine::Vec2 at = Input::mouse_position();
    // Only a press that lands inside the window, edges included, starts a drag; moving in with the
    // button already down does not.
    if (Input::mouse_button_down(0))
        dragging_ = at.x >= window.x && at.x <= window.x + window.width && at.y >= window.y &&
                    at.y <= window.y + window.height;
    if (!Input::mouse_button(0)) dragging_ = false;
    if (!dragging_) return;
    const engine::Pointer* p = Input::find_pointer(0);
    if (!p) return;
    window.x += p->delta.x;
    window.y += p->delta.y;
}

void FPSDisplay::on_overlay() {
    engine::ui::LabelStyle style;
    style.font_size = 24;
    style.alignment = engine::TextAnchor::MiddleCenter;
    engine::ui::label(window, text, style);
}
