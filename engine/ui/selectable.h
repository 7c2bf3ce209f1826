#pragma once
// The base of controls (button, toggle, slider, input field): whether it can be used, and the
// tint of its graphic by state: normal, highlighted (a pointer over it), pressed, disabled.
// A control that cannot be used still takes the touches that land on it.

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

struct ColorBlock {
    Vec4 normal{1, 1, 1, 1};
    Vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
    Vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    /// The graphic tinted by state; the Graphic on the same node when empty.
    Ref<Graphic> target_graphic;
    ColorBlock colors;

    /// Its own flag, switched on on an active node, and every canvas group above allows it.
    bool is_interactable() const;
    bool is_pressed() const { return downs_ > 0 && is_interactable(); }
    bool is_highlighted() const { return insides_ > 0 && is_interactable(); }
    /// Sets the tint of the graphic for the current state.
    void refresh_tint();

    PointerEventMask pointer_events() const override;
    void on_pointer_down(const PointerEventData& e) override;
    void on_pointer_up(const PointerEventData& e) override;
    void on_pointer_enter(const PointerEventData& e) override;
    void on_pointer_exit(const PointerEventData& e) override;
    /// The event system selected or deselected this control's node.
    virtual void on_select() {}
    virtual void on_deselect() {}

    void on_switch_off() override;

private:
    Graphic* tinted() const;
    int downs_ = 0;
    int insides_ = 0;
};

}  // namespace engine
