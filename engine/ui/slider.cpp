/*
 * Keeps a number within a range and ties it to pointer positions and to the fill and handle
 * anchors. A press or drag goes through slide_to() and set_normalized_value() to set_value(), and
 * from there to apply(), where value_ is written. A changed value updates the visuals first and
 * then notifies listeners.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/ui_rect.h"

namespace engine {

float Slider::clamp_value(float v) const {
    // NaN is unequal even to itself, so if kept it would count as a change in apply() every time.
    if (std::isnan(v)) v = min_;
    v = math::clamp(v, min_, max_);
    if (whole_) v = math::round_half_even(v);
    return v;
}

void Slider::set_value(float v) { apply(v, true); }
void Slider::set_value_without_notify(float v) { apply(v, false); }

void Slider::apply(float v, bool notify) {
    v = clamp_value(v);
    // Stops repeated notifications, for example while a drag moves within one whole-number step.
    if (v == value_) return;
    value_ = v;
    update_visuals();
    // Runs last, so a listener that reads value() already sees the new one.
    if (notify) on_value_changed.invoke(value_);
}

float Slider::normalized_value() const {
    if (min_ == max_) return 0.0f;
    return math::inverse_lerp(min_, max_, value_);
}

void Slider::set_normalized_value(float t) {
    // In a range of 10..20, t = 0.25 gives 12.5; with whole numbers that is stored as 12, so
    // normalized_value() then returns 0.2.
    set_value(math::lerp_unclamped(min_, max_, math::clamp01(t)));
}

void Slider::set_range(float min, float max) {
    min_ = min;
    max_ = max;
    set_value(value_);
}

void Slider::set_whole_numbers(bool whole) {
    whole_ = whole;
    set_value(value_);
}

PointerEventMask Slider::pointer_events() const {
    // Asking for the drag kinds keeps a drag on the slider from going to a scroll view above it.
    return Selectable::pointer_events() | PointerEventKind::BeginDrag | PointerEventKind::Drag |
           PointerEventKind::EndDrag;
}

void Slider::on_pointer_down(const PointerEventData& e) {
    Selectable::on_pointer_down(e);
    slide_to(e.position);
}

void Slider::on_drag(const PointerEventData& e) { slide_to(e.position); }

// The rectangles and direction are plain fields that place nothing when set, so the visuals are
// brought in line here.
void Slider::on_switch_on() { update_visuals(); }

// The area a pointer slides over: the parent of the fill, else of the handle, else the slider.
void Slider::slide_to(Vec2 screen) {
    if (!is_interactable()) return;
    // The parent is measured, not the fill itself, because the fill's extent changes with the
    // value.
    const Node* area = &node();
    if (UiRect* r = fill_rect.get(); r && r->node().parent())
        area = r->node().parent();
    else if (UiRect* h = handle_rect.get(); h && h->node().parent())
        area = h->node().parent();
    const ui::UiFrame f = ui::frame_of(*area);
    const Vec2 p = f.to_local(screen);
    float t = 0;
    switch (direction) {
        // In an area 200 wide, x = 50 gives 0.25 here and 0.75 from right to left. Points outside
        // give t beyond 0..1, which set_normalized_value() clamps; an area without size gives 0.
        case SliderDirection::LeftToRight: t = f.size.x > 0 ? p.x / f.size.x : 0; break;
        case SliderDirection::RightToLeft: t = f.size.x > 0 ? 1 - p.x / f.size.x : 0; break;
        case SliderDirection::TopToBottom: t = f.size.y > 0 ? p.y / f.size.y : 0; break;
        case SliderDirection::BottomToTop: t = f.size.y > 0 ? 1 - p.y / f.size.y : 0; break;
    }
    set_normalized_value(t);
}

void Slider::update_visuals() {
    const float t = normalized_value();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
    const int axis = horizontal ? 0 : 1;
    if (UiRect* fill = fill_rect.get()) {
        // At t = 0.3 the fill spans anchors 0..0.3, or 0.7..1 when reversed with the handle at
        // 0.7. The other axis is left alone.
        fill->anchor_min[axis] = reversed ? 1 - t : 0;
        fill->anchor_max[axis] = reversed ? 1 : t;
    }
    if (UiRect* handle = handle_rect.get())
        handle->anchor_min[axis] = handle->anchor_max[axis] = reversed ? 1 - t : t;
}

}  // namespace engine
