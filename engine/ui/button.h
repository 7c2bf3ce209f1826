#pragma once
// A button: a click (down and up over it) while it can be used runs its on_click bindings and
// listeners.

#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> on_click;

    /// Runs on_click when the button can be used (as a click would).
    void press();

    PointerEventMask pointer_events() const override;
    void on_pointer_click(const PointerEventData& e) override;
};

}  // namespace engine
