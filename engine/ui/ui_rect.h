#pragma once
// Rect layout of UI nodes. A node's rectangle is placed inside its parent's: the anchors are
// points of the parent's rectangle (0..1, (0, 0) the top-left corner, (1, 1) the bottom-right);
// anchors that differ stretch the rectangle with the parent. The pivot is the point of the
// node's own rectangle (0..1) that sits at the anchors' reference point plus the anchored
// position; the size is the anchors' span plus `size_delta`. Rotation (degrees, clockwise on
// screen) and scale turn and grow the rectangle about the pivot, with its children.
//
// Units are canvas units: the canvas maps them to screen pixels. A node without a UiRect fills
// its parent's rectangle.

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class UiRect : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size_delta{100, 100};
    /// The pivot's offset from the anchors' reference point (y downwards).
    Vec2 anchored_position{0, 0};
    /// Degrees, clockwise on screen, about the pivot.
    float rotation = 0;
    Vec2 scale{1, 1};
    /// Children are drawn and touched only inside this rectangle (a scroll view's viewport).
    bool clip_children = false;

    /// Fills the parent, `inset` units in from each side.
    void stretch(float inset = 0);
    /// A fixed rectangle at (x, y) from the parent's top-left corner.
    void set_rect(const ui::Rect& r);
    /// Anchored at `anchor` of the parent, the pivot `position` away from it, of `size`.
    void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

    /// The rectangle's size in canvas units.
    Vec2 size() const;
    /// The rectangle relative to the pivot, in canvas units.
    ui::Rect rect() const;
    /// The pivot's screen position in pixels.
    Vec2 position() const;
    /// The map from this node's frame to the screen.
    ui::UiFrame frame() const;
    /// Screen rectangle holding the node (rotation and scale included).
    ui::Rect screen_rect() const;
    Vec2 screen_center() const;
    bool contains_screen_point(Vec2 screen) const;
    /// A screen point in this node's frame (origin at the rectangle's top-left corner).
    Vec2 screen_to_local(Vec2 screen) const;
};

class Canvas;

namespace ui {

/// The frame of `node`: from the top-most canvas above it (or the screen at scale 1 when none)
/// down through every node's rect layout.
UiFrame frame_of(const Node& node);
/// The frame of `child` given its parent's frame.
UiFrame child_frame(const UiFrame& parent, const Node& child);
/// The frame of a root canvas: the whole screen in canvas units.
UiFrame canvas_frame(const Canvas& canvas);

}  // namespace ui
}  // namespace engine
