/*
 * Keeps a toggle's state, its checkmark and its group in step. Both setters and clicks go through
 * apply, which ignores an unchanged value, stores the new one, then tells the group and last the
 * listeners. The group switches the others off through their own set_is_on, so their listeners run
 * even when this toggle was set without notifying.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

void Toggle::set_is_on(bool on) { apply(on, true); }
void Toggle::set_is_on_without_notify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool notify) {
    if (on == is_on_) return;
    is_on_ = on;
    show_checkmark();
    if (on && group_) group_->notify_on(*this);
    if (notify) on_value_changed.invoke(on);
}

void Toggle::show_checkmark() {
    if (Graphic* g = checkmark.get()) g->set_enabled(is_on_);
}

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get())
        std::erase_if(old->toggles_, [&](const Ref<Toggle>& t) { return t.get() == this; });
    group_ = group;
    if (!group) return;
    group->toggles_.push_back(this);
    if (is_on_) group->notify_on(*this);
}

PointerEventMask Toggle::pointer_events() const {
    return Selectable::pointer_events() | PointerEventKind::Click;
}

void Toggle::on_pointer_click(const PointerEventData&) {
    if (!is_interactable()) return;
    if (is_on_ && group_ && !group_->allow_switch_off) return;
    set_is_on(!is_on_);
}

void Toggle::on_switch_on() { show_checkmark(); }

void ToggleGroup::notify_on(Toggle& toggle) {
    // Works on a copy, since listeners run by set_is_on may add or remove toggles of this group
    // during the loop.
    const auto toggles = toggles_;
    for (const auto& t : toggles)
        if (Toggle* other = t.get(); other && other != &toggle) other->set_is_on(false);
}

bool ToggleGroup::any_other_on(const Toggle& except) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) {
        return t.get() && t.get() != &except && t->is_on();
    });
}

}  // namespace engine
