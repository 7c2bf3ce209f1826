#pragma once
// A text over the node's rectangle in the default font (DejaVu Sans) or its own. Sizes are in
// canvas units; the glyphs are baked at the size the text has on screen. Texts do not take
// touches unless made raycast targets, so a label never hides its button.

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    Text();

    std::string text;
    int font_size = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal_overflow = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_overflow = VerticalOverflow::Truncate;
    float line_spacing = 1;
    /// Null uses the default font.
    std::shared_ptr<Font> font;
    /// Draws a caret after the last character (an input field being edited sets it).
    bool caret = false;

    /// The layout in the node's current rectangle (kept until the text or its box changes).
    const TextLayout& layout() const;
    /// Width and height the text takes unwrapped.
    Vec2 preferred_size() const;

    void draw(DrawList2D& list, const ui::UiFrame& frame, float alpha, const Vec4& clip) override;

private:
    const TextLayout& layout_for(Vec2 extents) const;
    TextSettings settings(Vec2 extents) const;

    mutable TextLayout layout_;
    mutable std::string laid_text_;
    mutable TextSettings laid_settings_;
    mutable const Font* laid_font_ = nullptr;
    mutable bool laid_ = false;
};

namespace ui {

/// Draws a laid-out text: the node frame maps the layout's units to the screen.
void draw_text(DrawList2D& list, Font& font, const TextLayout& layout, const UiFrame& frame,
               const Vec4& color, const Vec4& clip, bool caret = false);

}  // namespace ui
}  // namespace engine
