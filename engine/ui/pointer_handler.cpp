/*
 * Turns a single event kind into its name or into a call of the matching PointerHandler callback.
 * Both switches compare whole values, so each takes one enumerator and not a mask of several bits.
 */
#include "engine/ui/pointer_handler.h"

namespace engine {

std::string_view pointer_event_name(PointerEventKind k) {
    switch (k) {
        case PointerEventKind::Down: return "down";
        case PointerEventKind::Up: return "up";
        case PointerEventKind::Click: return "click";
        case PointerEventKind::BeginDrag: return "begin_drag";
        case PointerEventKind::Drag: return "drag";
        case PointerEventKind::EndDrag: return "end_drag";
        case PointerEventKind::Enter: return "enter";
        case PointerEventKind::Exit: return "exit";
        case PointerEventKind::Scroll: return "scroll";
    }
    // Reached only for a value that is no enumerator, such as Down and Up combined (3).
    return "?";
}

// Does not ask pointer_events() first, so filtering by wanted kinds is left to the caller.
void PointerHandler::deliver(PointerEventKind k, const PointerEventData& data) {
    switch (k) {
        case PointerEventKind::Down: on_pointer_down(data); return;
        case PointerEventKind::Up: on_pointer_up(data); return;
        case PointerEventKind::Click: on_pointer_click(data); return;
        case PointerEventKind::BeginDrag: on_begin_drag(data); return;
        case PointerEventKind::Drag: on_drag(data); return;
        case PointerEventKind::EndDrag: on_end_drag(data); return;
        case PointerEventKind::Enter: on_pointer_enter(data); return;
        case PointerEventKind::Exit: on_pointer_exit(data); return;
        case PointerEventKind::Scroll: on_scroll(data); return;
    }
}

}  // namespace engine
