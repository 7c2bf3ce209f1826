#pragma once
// Rectangles and 2D frames of the UI. Screen space is in pixels with the origin at the top left
// and y growing downwards; canvas units are the reference 1280 x 800 frame scaled to the screen.

#include "engine/math/mathf.h"

namespace engine::ui {

/// An axis-aligned rectangle: its top-left corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// The overlap of two rectangles (zero size when they do not meet).
Rect intersect(const Rect& a, const Rect& b);

/// Where a UI node lies on screen: the map from its own frame (origin at its rectangle's top-left
/// corner, in canvas units) to screen pixels, and its rectangle's size.
struct UiFrame {
    Mat3 to_screen{1.0f};
    Vec2 size{0, 0};

    /// A point of the node's own frame on screen.
    Vec2 apply(Vec2 local) const;
    /// A screen point in the node's own frame.
    Vec2 to_local(Vec2 screen) const;
    /// A screen movement in the node's own frame (no translation).
    Vec2 vector_to_local(Vec2 screen_delta) const;
    /// Screen pixels per unit of the node's frame (the mean of the two axes).
    float pixel_scale() const;
    /// Corners on screen: top-left, top-right, bottom-right, bottom-left.
    void corners(Vec2 (&out)[4]) const;
    /// The screen rectangle that holds the four corners.
    Rect screen_bounds() const;
    /// True when the screen point lies on the rectangle (rotation and scale included).
    bool contains(Vec2 screen) const;
};

/// 2D affine maps as 3 x 3 matrices (points as (x, y, 1)).
Mat3 translate_2d(Vec2 t);
/// Rotation by `degrees`, clockwise on screen (y grows downwards).
Mat3 rotate_2d(float degrees);
Mat3 scale_2d(Vec2 s);

}  // namespace engine::ui
