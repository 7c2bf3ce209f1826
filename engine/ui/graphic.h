#pragma once
// Something a UI node draws: an image or a text. A graphic that is a raycast target takes the
// touches that land on it, for its node and the nodes above it.

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class DrawList2D;

class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    /// Takes touches (and keeps them from what lies below).
    bool raycast_target = true;
    /// Multiplies `color`; a control's state (highlighted, pressed, disabled) sets it.
    Vec4 state_tint{1, 1, 1, 1};

    /// Adds the graphic to `list`. `alpha` is the canvas groups' alpha, `clip` the clip
    /// rectangle in pixels (a negative width: none).
    virtual void draw(DrawList2D& list, const ui::UiFrame& frame, float alpha,
                      const Vec4& clip) = 0;
    /// True when `screen` lies on the graphic; its rectangle by default.
    virtual bool hit(const ui::UiFrame& frame, Vec2 screen) const { return frame.contains(screen); }

    /// The colour it draws with.
    Vec4 final_color(float alpha) const;
};

}  // namespace engine
