/*
 * Lays out a string in a node's rectangle and draws it as textured quads. Text::draw() gets its
 * layout from layout_for(), which reuses the last one while text, font and settings are unchanged,
 * and hands it to ui::draw_text(). That function works in three units: layout units, baked atlas
 * pixels and screen pixels, with the node's frame leading from layout to screen.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/draw_list_2d.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Compares the same fields that Text::settings() fills. A field added there must be added here
// too, or changing it would keep the old layout.
bool same(const TextSettings& a, const TextSettings& b) {
    return a.font_size == b.font_size && a.alignment == b.alignment &&
           a.horizontal_overflow == b.horizontal_overflow &&
           a.vertical_overflow == b.vertical_overflow && a.line_spacing == b.line_spacing &&
           a.extents == b.extents;
}

}  // namespace

Text::Text() { raycast_target = false; }

TextSettings Text::settings(Vec2 extents) const {
    TextSettings s;
    s.font_size = static_cast<float>(font_size);
    s.alignment = alignment;
    s.horizontal_overflow = horizontal_overflow;
    s.vertical_overflow = vertical_overflow;
    s.line_spacing = line_spacing;
    s.extents = extents;
    return s;
}

// Returns a reference to the one cached layout, so a later call with another text or box
// overwrites what the caller holds. Though const, it writes the cache and must not run on two
// threads at once for the same Text.
const TextLayout& Text::layout_for(Vec2 extents) const {
    const Font* f = font ? font.get() : Font::default_font().get();
    const TextSettings s = settings(extents);
    if (laid_ && laid_font_ == f && laid_text_ == text && same(laid_settings_, s)) return layout_;
    layout_ = f ? layout_text(*f, text, s) : TextLayout{};
    laid_text_ = text;
    laid_settings_ = s;
    laid_font_ = f;
    laid_ = true;
    return layout_;
}

// Uses the node's current frame size; draw() shares the cached layout when its frame has the same
// size.
const TextLayout& Text::layout() const { return layout_for(ui::frame_of(node()).size); }

Vec2 Text::preferred_size() const {
    const Font* f = font ? font.get() : Font::default_font().get();
    if (!f) return {0, 0};
    // The box is zero, so both overflow modes are set to Overflow to keep it from limiting the
    // text. The result bypasses the cache: each call lays the text out anew, and the layout kept
    // for drawing stays.
    TextSettings s = settings({0, 0});
    s.horizontal_overflow = HorizontalOverflow::Overflow;
    s.vertical_overflow = VerticalOverflow::Overflow;
    return layout_text(*f, text, s).size;
}

void Text::draw(DrawList2D& list, const ui::UiFrame& frame, float alpha, const Vec4& clip) {
    Font* f = font ? font.get() : Font::default_font().get();
    if (!f) return;
    const Vec4 c = final_color(alpha);
    // Fully transparent text returns before any layout or baking is done.
    if (c.a <= 0.0f) return;
    ui::draw_text(list, *f, layout_for(frame.size), frame, c, clip, caret);
}

namespace ui {
namespace {

void add_glyph(DrawList2D& list, const UiFrame& frame, Vec2 pen, const BakedGlyph& g, float unit,
               const Vec4& color, const std::shared_ptr<Texture>& tex, const Vec4& clip) {
    // The offset and size of a glyph are in baked pixels; unit turns them into layout units, in
    // which the pen is given.
    const Vec2 lo = pen + g.offset * unit;
    const Vec2 hi = lo + g.size * unit;
    // Each corner is mapped by itself, so the quad follows a rotated node. The uvs below use the
    // same order, from the top left clockwise.
    const Vec2 corners[4] = {frame.apply(lo), frame.apply({hi.x, lo.y}), frame.apply(hi),
                             frame.apply({lo.x, hi.y})};
    const Vec2 uvs[4] = {g.uv_min, {g.uv_max.x, g.uv_min.y}, g.uv_max, {g.uv_min.x, g.uv_max.y}};
    list.add_quad(corners, uvs, color, tex, clip);
}

void add_caret(DrawList2D& list, Font& font, const TextLayout& layout, const UiFrame& frame,
               const Vec4& color, const Vec4& clip) {
    const float size = layout.font_size;
    // With no lines the caret stands on the baseline a first line at the top left would have.
    Vec2 at{0, font.ascent(size)};
    if (!layout.lines.empty()) {
        const TextLine& last = layout.lines.back();
        at = last.origin + Vec2(last.width, 0);
    }
    // At size 14 this is 1.12 layout units; small sizes are held at 1.
    const float w = std::max(1.0f, size * 0.08f);
    // The position is on the baseline and y grows downwards, so the ascent is subtracted to reach
    // the top. The extra 1 leaves a gap after the last character.
    const Vec2 lo = at + Vec2(1, -font.ascent(size));
    const Vec2 hi = at + Vec2(1 + w, -font.descent(size));
    const Vec2 corners[4] = {frame.apply(lo), frame.apply({hi.x, lo.y}), frame.apply(hi),
                             frame.apply({lo.x, hi.y})};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.add_quad(corners, uvs, color, nullptr, clip);
}

}  // namespace

// Glyphs are baked at the size they take on screen. Every glyph is baked first, because baking
// may grow the atlas texture, and then drawn from the texture that holds them all.
void draw_text(DrawList2D& list, Font& font, const TextLayout& layout, const UiFrame& frame,
               const Vec4& color, const Vec4& clip, bool caret) {
    if (layout.font_size <= 0) return;
    // Size 14 at a pixel scale of 2 is baked at 28. The lower bound of 1 keeps a tiny scale from
    // rounding to 0, which would make the division for unit fail.
    const int px =
        std::max(1, static_cast<int>(std::lround(layout.font_size * frame.pixel_scale())));
    // Text larger than the limit is baked at the limit and stretched by a larger unit, so its size
    // on screen stays right.
    const int baked = std::min(px, Font::kMaxPixelSize);
    for (const auto& g : layout.glyphs)
        if (g.code > ' ') font.glyph(g.code, baked);
    const auto tex = font.texture(baked);
    // For 14 baked at 28 this is 0.5: a glyph 20 baked pixels wide covers 10 layout units, which
    // the frame maps back to 20 screen pixels.
    const float unit = layout.font_size / static_cast<float>(baked);
    for (const auto& g : layout.glyphs) {
        // Spaces and control characters such as line breaks draw nothing; the test matches the
        // baking pass above.
        if (g.code <= ' ') continue;
        const BakedGlyph bg = font.glyph(g.code, baked);
        if (bg.size.x <= 0) continue;
        add_glyph(list, frame, g.pen, bg, unit, color, tex, clip);
    }
    // Outside the glyph loop, so a text without glyphs can still show its caret.
    if (caret) add_caret(list, font, layout, frame, color, clip);
}

}  // namespace ui
}  // namespace engine
