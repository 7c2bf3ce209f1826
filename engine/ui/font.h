#pragma once
// Fonts: a TrueType file read once, its metrics at any size, and glyphs baked on demand into one
// atlas texture per pixel size (white, coverage in alpha). Sizes are pixel heights: ascent minus
// descent equals the size. Characters the font lacks are drawn as '?'.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/mathf.h"
#include "engine/render/texture.h"

namespace engine {

/// A glyph as baked at one pixel size.
struct BakedGlyph {
    /// Top-left of the bitmap relative to the pen on the baseline, in pixels (y down).
    Vec2 offset{0, 0};
    /// Bitmap size in pixels (zero for a blank such as the space).
    Vec2 size{0, 0};
    Vec2 uv_min{0, 0};
    Vec2 uv_max{0, 0};
};

class Font {
public:
    /// DejaVu Sans, read on first use (null with an error line when the file is missing).
    static std::shared_ptr<Font> default_font();
    /// Reads a TrueType file; null with an error line when it cannot be read.
    static std::shared_ptr<Font> load(const std::filesystem::path& file);

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Height above the baseline at `size`.
    float ascent(float size) const;
    /// Depth below the baseline at `size` (negative).
    float descent(float size) const;
    /// Distance between baselines at `size`.
    float line_height(float size) const;
    /// Pen advance of `c` at `size` (of '?' when the font lacks it; 0 for control characters).
    float advance(char32_t c, float size) const;
    float kerning(char32_t a, char32_t b, float size) const;
    bool has_glyph(char32_t c) const;

    /// The glyph of `c` at `pixel_size`, baked into that size's atlas on first use. Baking may
    /// grow the atlas texture; the texture() of the size after baking holds every glyph.
    BakedGlyph glyph(char32_t c, int pixel_size);
    /// The atlas texture of `pixel_size` (created empty on first use).
    std::shared_ptr<Texture> texture(int pixel_size);
    /// Largest pixel size baked; bigger text scales the glyphs of this size.
    static constexpr int kMaxPixelSize = 160;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
