/*
 * Routes pointer clicks and calls from code through one check of whether the button is usable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::press() {
    if (is_interactable()) on_click.invoke();
}

PointerEventMask Button::pointer_events() const {
    return Selectable::pointer_events() | PointerEventKind::Click;
}

void Button::on_pointer_click(const PointerEventData&) { press(); }

}  // namespace engine
