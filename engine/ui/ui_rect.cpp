/*
 * Computes where UI nodes lie on screen. The setters only write anchors, pivot and offsets;
 * nothing is cached, so each query rebuilds the frame by walking from the node up to its top-most
 * canvas and applying child_frame back down. A frame pairs an unscaled size with a matrix to
 * screen pixels.
 */
#include "engine/ui/ui_rect.h"

#include <vector>

#include "engine/core/application.h"
#include "engine/ui/canvas.h"

namespace engine {

void UiRect::stretch(float inset) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    pivot = {0.5f, 0.5f};
    anchored_position = {0, 0};
    // The anchors span the whole parent, so the delta takes the inset off both sides: a parent 200
    // wide with inset 10 gives 180, centred.
    size_delta = {-2 * inset, -2 * inset};
}

void UiRect::set_rect(const ui::Rect& r) {
    anchor_min = anchor_max = {0, 0};
    pivot = {0, 0};
    anchored_position = r.min();
    size_delta = r.size();
}

void UiRect::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_point) {
    anchor_min = anchor_max = anchor;
    pivot = pivot_point;
    anchored_position = position;
    size_delta = size;
}

Vec2 UiRect::size() const { return frame().size; }

ui::Rect UiRect::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 UiRect::position() const {
    const ui::UiFrame f = frame();
    return f.apply(f.size * pivot);
}

ui::UiFrame UiRect::frame() const { return ui::frame_of(node()); }
ui::Rect UiRect::screen_rect() const { return frame().screen_bounds(); }

Vec2 UiRect::screen_center() const {
    const ui::UiFrame f = frame();
    return f.apply(f.size * 0.5f);
}

bool UiRect::contains_screen_point(Vec2 screen) const { return frame().contains(screen); }
Vec2 UiRect::screen_to_local(Vec2 screen) const { return frame().to_local(screen); }

namespace ui {

UiFrame canvas_frame(const Canvas& canvas) {
    const float s = canvas.scale_factor();
    return {scale_2d({s, s}), canvas.size()};
}

UiFrame child_frame(const UiFrame& parent, const Node& child) {
    const auto* r = child.get_component<UiRect>();
    if (!r) return parent;
    const Vec2 lo = r->anchor_min * parent.size;
    const Vec2 hi = r->anchor_max * parent.size;
    const Vec2 size = (hi - lo) + r->size_delta;
    const Vec2 pivot_at = lo + (hi - lo) * r->pivot + r->anchored_position;
    // Read right to left: the pivot moves to the origin, scale and rotation act about it, then it
    // goes to its place in the parent. In a parent 400 wide, with anchors and pivot at 0.5, size
    // 100 and no offset, the pivot lands at 200 and the left edge at 150.
    const Mat3 local = translate_2d(pivot_at) * rotate_2d(r->rotation) * scale_2d(r->scale) *
                       translate_2d(-size * r->pivot);
    return {parent.to_screen * local, size};
}

UiFrame frame_of(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* n = &node; n; n = n->parent()) chain.push_back(n);
    // The top-most canvas starts the frame; nodes above it do not take part in the layout.
    std::size_t start = chain.size();
    // The chain runs from the node up to the root, so searching from its end meets the top-most
    // canvas first.
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (chain[i]->get_component<Canvas>()) {
            start = i;
            break;
        }
    }
    UiFrame f;
    std::size_t i = chain.size();
    if (start < chain.size()) {
        f = canvas_frame(*chain[start]->get_component<Canvas>());
        // The loop below decrements first, so the canvas node's own UiRect is not applied to the
        // canvas frame.
        i = start;
    } else {
        f.size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    while (i-- > 0) f = child_frame(f, *chain[i]);
    return f;
}

}  // namespace ui
}  // namespace engine
