#pragma once
// Walks a canvas's tree in draw order (a node's own graphics, then its children in sibling
// order), carrying each node's frame, the canvas groups' combined state and the clip rectangle.
// Drawing and touch tests both walk this way, so what is drawn on top is what takes a touch.
// Inactive nodes, and subtrees under a nested canvas that is switched off, are skipped.

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

/// A clip rectangle in pixels (x, y, width, height); a negative width means none.
using Clip = Vec4;
inline constexpr Clip kNoClip{0, 0, -1, -1};

/// `clip` narrowed to `r`.
Clip narrow(const Clip& clip, const Rect& r);
/// True when `p` lies inside `clip`.
bool inside(const Clip& clip, Vec2 p);
/// True when `clip` leaves nothing visible.
bool empty(const Clip& clip);

struct WalkState {
    UiFrame frame;
    GroupState groups;
    Clip clip = kNoClip;
};

namespace detail {
template <class F>
void walk_node(Node& n, const WalkState& parent, const Canvas* root, F& f) {
    if (n.is_destroyed() || !n.active_in_tree()) return;
    WalkState s;
    if (root) {
        s.frame = canvas_frame(*root);
    } else {
        if (const auto* c = n.get_component<Canvas>(); c && !c->enabled()) return;
        s.frame = child_frame(parent.frame, n);
    }
    s.groups = apply_groups(parent.groups, n);
    s.clip = parent.clip;
    f(n, s);
    if (const auto* r = n.get_component<UiRect>(); r && r->clip_children)
        s.clip = narrow(s.clip, s.frame.screen_bounds());
    if (empty(s.clip)) return;
    for (int i = 0; i < n.child_count(); ++i) walk_node(*n.child(i), s, nullptr, f);
}
}  // namespace detail

/// Calls f(Node&, const WalkState&) for every node of the canvas's tree in draw order.
template <class F>
void walk_canvas(Canvas& canvas, F&& f) {
    detail::walk_node(canvas.node(), WalkState{}, &canvas, f);
}

}  // namespace engine::ui
