#pragma once
// A toggle: a click flips it. Its checkmark graphic is shown while it is on. Toggles of one group
// are exclusive: switching one on switches the others off, and unless the group allows it the
// one that is on cannot be clicked off.

#include <vector>

#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    /// Shown while on (switched on and off with the toggle).
    Ref<Graphic> checkmark;
    UiEvent<bool> on_value_changed;

    bool is_on() const { return is_on_; }
    /// Sets the state; on_value_changed runs when it changes.
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* group);

    PointerEventMask pointer_events() const override;
    void on_pointer_click(const PointerEventData& e) override;
    void on_switch_on() override;

private:
    void apply(bool on, bool notify);
    void show_checkmark();
    bool is_on_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    /// The toggle that is on may be clicked off, leaving none on.
    bool allow_switch_off = false;

    /// Switches off every other toggle of the group.
    void notify_on(Toggle& toggle);
    /// True when some toggle other than `except` is on.
    bool any_other_on(const Toggle& except) const;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
