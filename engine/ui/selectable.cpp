/*
 * Tracks pointers pressing and hovering over a control and tints its graphic to match. The pointer
 * callbacks change two counters, downs_ and insides_, and then call refresh_tint(), which derives
 * the colour afresh. Writing interactable or colors directly recolours nothing until
 * refresh_tint() runs.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::is_interactable() const {
    if (!interactable || !is_active_and_enabled()) return false;
    return ui::group_state_of(node()).interactable;
}

Graphic* Selectable::tinted() const {
    if (Graphic* g = target_graphic.get()) return g;
    return get_component<Graphic>();
}

void Selectable::refresh_tint() {
    Graphic* g = tinted();
    if (!g) return;
    // The order sets the priority: disabled beats pressed, and pressed beats highlighted.
    if (!is_interactable()) {
        g->state_tint = colors.disabled;
    } else if (downs_ > 0) {
        g->state_tint = colors.pressed;
    } else if (insides_ > 0) {
        g->state_tint = colors.highlighted;
    } else {
        g->state_tint = colors.normal;
    }
}

PointerEventMask Selectable::pointer_events() const {
    return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Enter |
           PointerEventKind::Exit;
}

void Selectable::on_pointer_down(const PointerEventData&) {
    // A count rather than a flag: with two pointers down, one release leaves 1 and the control
    // stays pressed.
    ++downs_;
    refresh_tint();
}

void Selectable::on_pointer_up(const PointerEventData&) {
    // An up may follow a reset by on_switch_off(), so the count is held at 0.
    downs_ = std::max(0, downs_ - 1);
    refresh_tint();
}

void Selectable::on_pointer_enter(const PointerEventData&) {
    ++insides_;
    refresh_tint();
}

void Selectable::on_pointer_exit(const PointerEventData&) {
    insides_ = std::max(0, insides_ - 1);
    refresh_tint();
}

void Selectable::on_switch_off() {
    downs_ = insides_ = 0;
    refresh_tint();
}

}  // namespace engine
