#pragma once
// A slider: a value between min and max, set by code or by pressing and dragging along its
// area. The value is always clamped to min..max (and rounded, halves to even, for whole
// numbers); on_value_changed runs with the new value whenever it changes. The fill rectangle
// stretches from the start to the value, the handle sits at the value; both are placed in their
// parent's rectangle, which is also the area a pointer slides over (the slider's own rectangle
// when neither is set).

#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

class Slider : public Selectable {
public:
    Ref<UiRect> fill_rect;
    Ref<UiRect> handle_rect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> on_value_changed;

    float value() const { return value_; }
    /// Clamps (and rounds for whole numbers); on_value_changed runs when the value changes.
    void set_value(float v);
    void set_value_without_notify(float v);
    /// Where the value lies between min and max, 0..1 (0 when min equals max).
    float normalized_value() const;
    void set_normalized_value(float t);

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    bool whole_numbers() const { return whole_; }
    /// The range and rounding; the value is clamped again (and notified when it changes).
    void set_range(float min, float max);
    void set_whole_numbers(bool whole);

    PointerEventMask pointer_events() const override;
    void on_pointer_down(const PointerEventData& e) override;
    void on_drag(const PointerEventData& e) override;
    void on_switch_on() override;

private:
    float clamp_value(float v) const;
    void apply(float v, bool notify);
    void update_visuals();
    void slide_to(Vec2 screen);
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace engine
