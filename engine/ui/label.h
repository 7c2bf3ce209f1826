#pragma once
// The immediate-mode label: a text drawn for this frame only, from a component's on_overlay().
// It draws straight into the 2D pass in screen pixels and keeps nothing; with no renderer it
// does nothing.

#include <string_view>

#include "engine/ui/rect.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

struct LabelStyle {
    int font_size = 14;
    Vec4 color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    /// Scales the rectangle and the glyphs (a label laid out in a reference frame and shown at
    /// the screen's size).
    Vec2 scale{1, 1};
};

/// Draws `text` in `rect` (screen pixels, before `style.scale`).
void label(const Rect& rect, std::string_view text, const LabelStyle& style = {});

/// The layout label() uses for `text` in `rect` (unscaled units).
TextLayout label_layout(const Rect& rect, std::string_view text, const LabelStyle& style);

}  // namespace engine::ui
