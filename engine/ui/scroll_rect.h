#pragma once
// A scroll view: dragging inside the viewport moves the content rectangle with the pointer, and
// the mouse wheel scrolls it. The content stays within its range: an edge of the content never
// comes inside the viewport while the content is larger than the viewport on that axis (a
// smaller content rests at the top or left). With inertia, the content glides on after a drag
// and slows by `deceleration_rate` per second. Buttons inside lose their click once a drag
// takes the pointer. Set clip_children on the viewport's UiRect to hide what lies outside.
//
// The content is expected to be a direct child of the viewport.

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class UiRect;

class ScrollRect : public Component, public PointerHandler {
public:
    Ref<UiRect> content;
    /// Null: the scroll view's own rectangle.
    Ref<UiRect> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the speed kept after one second.
    float deceleration_rate = 0.135f;
    /// Canvas units per wheel notch.
    float scroll_sensitivity = 20;

    /// 0 at the left, 1 at the right (0 when the content is not wider than the viewport).
    float horizontal_normalized_position() const;
    /// 1 at the top, 0 at the bottom (1 when the content is not taller than the viewport).
    float vertical_normalized_position() const;
    void set_horizontal_normalized_position(float t);
    void set_vertical_normalized_position(float t);
    /// Content speed in canvas units per second.
    Vec2 velocity() const { return velocity_; }
    /// Stops a glide.
    void stop_movement() { velocity_ = {0, 0}; }

    PointerEventMask pointer_events() const override;
    void on_pointer_down(const PointerEventData& e) override;
    void on_begin_drag(const PointerEventData& e) override;
    void on_drag(const PointerEventData& e) override;
    void on_end_drag(const PointerEventData& e) override;
    void on_scroll(const PointerEventData& e) override;
    void on_late_frame() override;

private:
    struct Range {
        Vec2 min;  // offsets of the content's top-left corner in the viewport
        Vec2 max;
    };
    const UiRect* view() const;
    Vec2 content_offset() const;
    Range range() const;
    /// Moves the content by `delta` (viewport units) within its range; returns the movement.
    Vec2 move_content(Vec2 delta);

    bool dragging_ = false;
    Vec2 velocity_{0, 0};
    Vec2 dragged_{0, 0};  // movement of this frame's drags
};

}  // namespace engine
