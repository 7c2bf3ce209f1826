/*
 * Lays out a text with the default font and draws it at once into the current 2D list. Layout
 * works in unscaled units; the scale enters only through the frame's transform.
 */
#include "engine/ui/label.h"

#include "engine/render/draw_list_2d.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"

namespace engine::ui {

TextLayout label_layout(const Rect& rect, std::string_view text, const LabelStyle& style) {
    const auto font = Font::default_font();
    if (!font) return {};
    TextSettings s;
    s.font_size = static_cast<float>(style.font_size);
    s.alignment = style.alignment;
    s.horizontal_overflow = style.wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow;
    s.vertical_overflow = VerticalOverflow::Overflow;
    s.extents = rect.size();
    return layout_text(*font, text, s);
}

void label(const Rect& rect, std::string_view text, const LabelStyle& style) {
    DrawList2D* list = DrawList2D::current();
    const auto font = Font::default_font();
    if (!list || !font || text.empty()) return;
    UiFrame frame;
    // The translation applies first, so the position is scaled too: a rectangle at (100, 50) with
    // scale 2 starts at (200, 100). The negative clip width below means no clipping.
    frame.to_screen = scale_2d(style.scale) * translate_2d(rect.min());
    frame.size = rect.size();
    draw_text(*list, *font, label_layout(rect, text, style), frame, style.color, {0, 0, -1, -1});
}

}  // namespace engine::ui
