/*
 * Moves a content rectangle inside a viewport by drag, wheel, normalized position or glide. These
 * paths all end in move_content(), which clamps to range() and reports the movement that was
 * really made. Drags add that movement to dragged_; once per frame on_late_frame() turns it into
 * velocity_, which carries the content on after the drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {
// Below this speed (canvas units per second) a glide stops.
constexpr float kStopSpeed = 1.0f;
}  // namespace

const UiRect* ScrollRect::view() const {
    if (const UiRect* v = viewport.get()) return v;
    return get_component<UiRect>();
}

// The content's top-left corner in the viewport's frame.
Vec2 ScrollRect::content_offset() const {
    const UiRect* v = view();
    const UiRect* c = content.get();
    if (!v || !c) return {0, 0};
    // Placing the content in an identity frame of the viewport's size gives an offset in viewport
    // units, free of where the viewport lies on screen. Column 2 is the translation, the point
    // where the content's (0, 0) lands.
    const ui::UiFrame local = ui::child_frame({Mat3(1.0f), v->size()}, c->node());
    return Vec2(local.to_screen[2]);
}

ScrollRect::Range ScrollRect::range() const {
    const UiRect* v = view();
    const UiRect* c = content.get();
    if (!v || !c) return {{0, 0}, {0, 0}};
    const Vec2 vs = v->size();
    const Vec2 cs = c->size();
    Range r{{0, 0}, {0, 0}};
    // A viewport of 100 and content of 300 give offsets -200..0; content that fits keeps 0..0 and
    // so cannot move on that axis.
    for (int i = 0; i < 2; ++i)
        if (cs[i] > vs[i]) r.min[i] = vs[i] - cs[i];
    return r;
}

Vec2 ScrollRect::move_content(Vec2 delta) {
    UiRect* c = content.get();
    if (!c) return {0, 0};
    const Vec2 from = content_offset();
    const Range r = range();
    // The start may itself be out of range, for example after a resize, so even a delta of 0 can
    // move the content back in.
    const Vec2 to = glm::clamp(from + delta, r.min, r.max);
    const Vec2 moved = to - from;
    // Only the difference is added, so anchored_position need not equal the top-left offset.
    c->anchored_position += moved;
    return moved;
}

float ScrollRect::horizontal_normalized_position() const {
    const Range r = range();
    if (r.min.x == r.max.x) return 0.0f;
    return (content_offset().x - r.max.x) / (r.min.x - r.max.x);
}

float ScrollRect::vertical_normalized_position() const {
    const Range r = range();
    if (r.min.y == r.max.y) return 1.0f;
    // Offsets run from 0 at the top to negative values, hence the flip: with range -200..0 an
    // offset of -50 gives 1 - 0.25 = 0.75.
    return 1.0f - (content_offset().y - r.max.y) / (r.min.y - r.max.y);
}

void ScrollRect::set_horizontal_normalized_position(float t) {
    const Range r = range();
    const float x = math::lerp(r.max.x, r.min.x, t);
    move_content({x - content_offset().x, 0});
}

void ScrollRect::set_vertical_normalized_position(float t) {
    const Range r = range();
    const float y = math::lerp(r.max.y, r.min.y, 1.0f - t);
    move_content({0, y - content_offset().y});
}

PointerEventMask ScrollRect::pointer_events() const {
    return PointerEventKind::Down | PointerEventKind::BeginDrag | PointerEventKind::Drag |
           PointerEventKind::EndDrag | PointerEventKind::Scroll;
}

// A press catches content that is still gliding.
void ScrollRect::on_pointer_down(const PointerEventData&) { stop_movement(); }

void ScrollRect::on_begin_drag(const PointerEventData&) {
    dragging_ = true;
    stop_movement();
}

void ScrollRect::on_drag(const PointerEventData& e) {
    const UiRect* v = view();
    if (!v) return;
    Vec2 d = v->frame().vector_to_local(e.delta);
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Counts only the movement the range let through, so pulling against an end builds up no
    // speed.
    dragged_ += move_content(d);
}

void ScrollRect::on_end_drag(const PointerEventData&) {
    dragging_ = false;
    // With inertia velocity_ is kept as the last frames of the drag left it and becomes the
    // glide's starting speed.
    if (!inertia) stop_movement();
}

// Wheel away from the player shows what lies above (or to the left, for a horizontal view).
void ScrollRect::on_scroll(const PointerEventData& e) {
    Vec2 d{0, 0};
    if (vertical) d.y = e.scroll_delta.y * scroll_sensitivity;
    // The plain wheel drives x only when the view does not scroll vertically; otherwise x follows
    // the sideways wheel.
    if (horizontal) d.x = (vertical ? -e.scroll_delta.x : e.scroll_delta.y) * scroll_sensitivity;
    stop_movement();
    move_content(d);
}

// The glide's speed follows the drags (smoothed over about a tenth of a second); after the drag
// it carries the content on, slowing down, and stops on an axis that reaches its end.
void ScrollRect::on_late_frame() {
    const float dt = Time::unscaled_delta();
    if (dt <= 0) return;
    if (dragging_) {
        // With dt 0.02 and 10 units dragged the target is 500 units per second at weight 0.2, so a
        // speed of 0 becomes 100. The weight is capped at 1 for long frames.
        velocity_ = math::lerp(velocity_, dragged_ / dt, std::min(1.0f, dt * 10.0f));
        dragged_ = {0, 0};
        return;
    }
    dragged_ = {0, 0};
    if (!inertia || velocity_ == Vec2(0, 0)) return;
    const Vec2 want = velocity_ * dt;
    const Vec2 moved = move_content(want);
    // The power makes the slowing independent of frame rate: the factors of all frames in one
    // second multiply to deceleration_rate.
    velocity_ *= std::pow(deceleration_rate, dt);
    // Moving less than wanted means the range cut the step; the small margin keeps rounding from
    // counting as an end.
    for (int i = 0; i < 2; ++i)
        if (std::fabs(moved[i]) + 1e-4f < std::fabs(want[i])) velocity_[i] = 0;
    if (math::magnitude(velocity_) < kStopSpeed) velocity_ = {0, 0};
}

}  // namespace engine
