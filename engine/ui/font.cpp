/*
 * Reads a TrueType file through stb_truetype, answers metric queries by scaling font units to
 * pixels, and bakes glyph bitmaps into one atlas per pixel size. On a lookup miss in glyph(),
 * bake() measures the glyph, reserve() finds room, growing or restarting the atlas if it must, and
 * the coverage goes into the alpha bytes. Slots are stored in pixels and turned into UVs on each
 * call, so UVs returned earlier don't match an atlas that has since grown or restarted. Callers
 * need the texture and the UVs from the same state, after the last bake.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kAtlasWidth = 512;
constexpr int kAtlasStartHeight = 256;
constexpr int kAtlasMaxHeight = 4096;
// Empty pixels kept around each glyph, so that linear filtering at a glyph's edge doesn't pick up
// its neighbour.
constexpr int kPadding = 1;

std::shared_ptr<Texture> make_atlas_texture(int width, int height, int pixel_size) {
    auto t = std::make_shared<Texture>(width, height);
    t->name = cat("font atlas ", pixel_size, " px");
    t->filter = Texture::Filter::Linear;
    t->wrap = Texture::Wrap::Clamp;
    t->mipmaps = false;
    auto& px = t->edit_pixels();
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;  // white, fully transparent
    return t;
}

}  // namespace

struct Font::Impl {
    struct Slot {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        Vec2 offset{0, 0};
    };
    struct Atlas {
        int pixel_size = 0;
        std::shared_ptr<Texture> texture;
        int pen_x = kPadding;
        int pen_y = kPadding;
        int row_height = 0;
        // Characters that map to the same glyph share a slot, and so do all those that fall back
        // to '?'.
        std::unordered_map<int, Slot> slots;  // by glyph index
    };

    // stbtt_fontinfo keeps a pointer into these bytes, so they must stay unchanged and in place
    // for as long as `info` is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int line_gap = 0;
    std::map<int, Atlas> atlases;

    int glyph_index(char32_t c) const {
        // Index 0 means the font has no such glyph. If '?' is lacking too, the result stays 0, the
        // font's own missing-glyph shape.
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        if (g == 0) g = stbtt_FindGlyphIndex(&info, '?');
        return g;
    }
    // Pixels per font unit, size / (ascent - descent): with ascent 1900, descent -500 and size 24
    // it is 24 / 2400 = 0.01.
    float scale(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
    Atlas& atlas(int px) {
        Atlas& a = atlases[px];
        if (!a.texture) {
            a.pixel_size = px;
            a.texture = make_atlas_texture(kAtlasWidth, kAtlasStartHeight, px);
        }
        return a;
    }
    bool reserve(Atlas& a, int w, int h, int& x, int& y);
    void grow(Atlas& a);
    Slot bake(Atlas& a, int glyph);
};

// Shelf packing: glyphs fill rows left to right; a full atlas doubles its height, and one at
// the largest height starts over empty (glyphs are baked again as they are drawn).
bool Font::Impl::reserve(Atlas& a, int w, int h, int& x, int& y) {
    // A glyph wider than 510 pixels can't fit any row, and growing adds only height, so this is
    // refused before the pen moves.
    if (w + 2 * kPadding > a.texture->width()) return false;
    // With the pen at 500, a width of 11 still fits (500 + 11 + 1 = 512), while 12 starts a new
    // row below the tallest glyph of this one.
    if (a.pen_x + w + kPadding > a.texture->width()) {
        a.pen_x = kPadding;
        a.pen_y += a.row_height + kPadding;
        a.row_height = 0;
    }
    // Doubling may have to repeat until the glyph fits: 256, 512, 1024, 2048, 4096. For example,
    // pen_y 250 and height 20 need 271 rows, so a 256-high atlas grows once.
    while (a.pen_y + h + kPadding > a.texture->height()) {
        if (a.texture->height() >= kAtlasMaxHeight) {
            // The slots point into the texture being dropped, so both must go together; a slot
            // left behind would show another glyph's pixels.
            a.slots.clear();
            a.texture = make_atlas_texture(kAtlasWidth, kAtlasStartHeight, a.pixel_size);
            a.pen_x = a.pen_y = kPadding;
            a.row_height = 0;
            continue;
        }
        grow(a);
    }
    x = a.pen_x;
    y = a.pen_y;
    a.pen_x += w + kPadding;
    a.row_height = std::max(a.row_height, h);
    return true;
}

void Font::Impl::grow(Atlas& a) {
    // This is a reference to the atlas's own pointer, so the old pixels must be copied before the
    // pointer is replaced below.
    const auto& old = a.texture;
    auto bigger = make_atlas_texture(old->width(), old->height() * 2, a.pixel_size);
    auto& dst = bigger->edit_pixels();
    // The width is unchanged and rows are stored one after another, so a straight copy leaves each
    // glyph at the same x and y. The slots stay valid; only the UVs change.
    std::copy(old->pixels().begin(), old->pixels().end(), dst.begin());
    a.texture = std::move(bigger);
}

Font::Impl::Slot Font::Impl::bake(Atlas& a, int glyph) {
    const float s = scale(static_cast<float>(a.pixel_size));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, s, s, &x0, &y0, &x1, &y1);
    Slot slot;
    slot.w = std::max(0, x1 - x0);
    slot.h = std::max(0, y1 - y0);
    slot.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    // Blank glyphs skip reserve() and take no room. They and glyphs that are too wide are stored
    // with zero size, so later lookups find them and don't bake again.
    if (slot.w == 0 || slot.h == 0 || !reserve(a, slot.w, slot.h, slot.x, slot.y)) {
        slot.w = slot.h = 0;
        return a.slots[glyph] = slot;
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(slot.w * slot.h));
    stbtt_MakeGlyphBitmap(&info, coverage.data(), slot.w, slot.h, slot.w, s, s, glyph);
    // Fetched after reserve(), which may have replaced the texture. Only the alpha byte is
    // written: at width 512, pixel (10, 2) has its alpha at (2 * 512 + 10) * 4 + 3 = 4139.
    auto& px = a.texture->edit_pixels();
    const int tw = a.texture->width();
    for (int row = 0; row < slot.h; ++row)
        for (int col = 0; col < slot.w; ++col)
            px[static_cast<std::size_t>(((slot.y + row) * tw + slot.x + col) * 4 + 3)] =
                coverage[static_cast<std::size_t>(row * slot.w + col)];
    // Stored only now because reserve() may clear the map when the atlas starts over.
    return a.slots[glyph] = slot;
}

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto font = std::make_shared<Font>();
    Impl& f = *font->impl_;
    f.data = std::move(bytes);
    // A file that can't be opened yields no bytes and takes the same error path as one that isn't
    // a font.
    const int offset = f.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset)) {
        log::error(cat("cannot read the font ", file.string()));
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.line_gap);
    return font;
}

std::shared_ptr<Font> Font::default_font() {
    // Remembers the attempt as well as the result, so a missing file is read and logged once and
    // later calls return null at once.
    static bool tried = false;
    static std::shared_ptr<Font> font;
    if (!tried) {
        tried = true;
        font = load(kDefaultFontFile);
    }
    return font;
}

float Font::ascent(float size) const {
    return static_cast<float>(impl_->ascent) * impl_->scale(size);
}
float Font::descent(float size) const {
    return static_cast<float>(impl_->descent) * impl_->scale(size);
}

float Font::line_height(float size) const {
    const Impl& f = *impl_;
    // The descent is negative, so subtracting it adds the depth: 1900 + 500 + a gap of 200 gives
    // 2600 units, or 26 pixels at scale 0.01.
    return static_cast<float>(f.ascent - f.descent + f.line_gap) * f.scale(size);
}

float Font::advance(char32_t c, float size) const {
    if (c < 32) return 0.0f;
    int adv = 0;
    int lsb = 0;
    // Uses the same '?' fallback as glyph(), so the pen moves by the width of what is drawn.
    stbtt_GetGlyphHMetrics(&impl_->info, impl_->glyph_index(c), &adv, &lsb);
    return static_cast<float>(adv) * impl_->scale(size);
}

float Font::kerning(char32_t a, char32_t b, float size) const {
    if (a < 32 || b < 32) return 0.0f;
    const int k =
        stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyph_index(a), impl_->glyph_index(b));
    return static_cast<float>(k) * impl_->scale(size);
}

bool Font::has_glyph(char32_t c) const {
    // Asks the font directly, since glyph_index() would hide a missing character behind '?'.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0;
}

BakedGlyph Font::glyph(char32_t c, int pixel_size) {
    pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
    Impl::Atlas& a = impl_->atlas(pixel_size);
    const int g = impl_->glyph_index(c);
    auto it = a.slots.find(g);
    const Impl::Slot slot = it != a.slots.end() ? it->second : impl_->bake(a, g);
    // Read after baking, which may change the height: a slot at y 128 has v 0.5 in a 256-high
    // atlas but 0.25 once it is 512 high.
    const Vec2 tex(static_cast<float>(a.texture->width()), static_cast<float>(a.texture->height()));
    BakedGlyph out;
    out.offset = slot.offset;
    out.size = {static_cast<float>(slot.w), static_cast<float>(slot.h)};
    out.uv_min = Vec2(static_cast<float>(slot.x), static_cast<float>(slot.y)) / tex;
    out.uv_max = out.uv_min + out.size / tex;
    return out;
}

std::shared_ptr<Texture> Font::texture(int pixel_size) {
    // Clamped as in glyph(), so a request for 200 reaches the same 160-pixel atlas in both.
    return impl_->atlas(std::clamp(pixel_size, 1, kMaxPixelSize)).texture;
}

}  // namespace engine
