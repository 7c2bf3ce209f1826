#pragma once
// A screen-space canvas: the root of a UI tree. Its rectangle is the whole screen, measured in
// canvas units: the reference resolution scaled to the screen by matching its width, its height
// or a blend of the two (in log space, so a screen twice as wide and half as high keeps scale 1
// at 0.5), or by the smaller of the two ratios (`expand`), so the whole reference rectangle
// always fits and the canvas grows along the longer side. Canvases draw in ascending sort order
// (ties: the one that woke first draws first), so the highest sort order is on top and takes
// touches first. It draws and takes touches only while it is switched on and its node is active.

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
public:
    int sort_order = 0;
    Vec2 reference_resolution{1280, 800};
    /// 0 matches the width, 1 the height.
    float match_width_or_height = 0.5f;
    /// Scales by the smaller ratio instead of the blend: nothing laid out inside the reference
    /// rectangle ever leaves the screen, whatever its shape.
    bool expand = false;

    /// Screen pixels per canvas unit.
    float scale_factor() const;
    /// The screen's size in canvas units.
    Vec2 size() const;
    /// True when no canvas lies above this one (a nested canvas is drawn by its root).
    bool is_root() const;
    /// Order of waking, for ties in sort order.
    std::uint64_t serial() const { return serial_; }

    void on_wake() override;
    void on_switch_on() override;
    void on_switch_off() override;

private:
    std::uint64_t serial_ = 0;
};

}  // namespace engine
