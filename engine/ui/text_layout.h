#pragma once
// Text layout: lines and glyph positions of a text in a rectangle, for a font and size. Lines
// break at '\n' and, when wrapping, at spaces (the spaces at a break are dropped; a word wider
// than the rectangle is broken between characters). Truncation drops the lines below the
// rectangle but always keeps the first.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {

class Font;

// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct TextSettings {
    float font_size = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal_overflow = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_overflow = VerticalOverflow::Truncate;
    float line_spacing = 1;
    /// The rectangle's size (the origin is its top-left corner, y down).
    Vec2 extents{0, 0};
};

struct LaidGlyph {
    char32_t code = 0;
    /// Pen position on the baseline, relative to the rectangle's top-left corner.
    Vec2 pen{0, 0};
};

struct TextLine {
    /// The line's characters as UTF-8 (without the spaces of a break).
    std::string text;
    float width = 0;
    /// Left end and baseline of the line.
    Vec2 origin{0, 0};
    int first_glyph = 0;
    int glyph_count = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<LaidGlyph> glyphs;
    /// Widest line and the height of the lines kept.
    Vec2 size{0, 0};
    float font_size = 0;
};

TextLayout layout_text(const Font& font, std::string_view utf8, const TextSettings& settings);

namespace ui {

/// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string decode_utf8(std::string_view utf8);
/// Code points to UTF-8.
std::string encode_utf8(std::u32string_view text);
/// Number of code points.
std::size_t utf8_length(std::string_view utf8);

}  // namespace ui
}  // namespace engine
