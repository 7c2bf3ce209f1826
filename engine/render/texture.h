#pragma once
// Texture data: RGBA8 pixels, rows from the top. The renderer uploads a texture when its
// version changes; the null backend only keeps the data.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/math/mathf.h"

namespace engine {

class Texture {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Repeat, Clamp };

    /// A texture of `width` x `height` white pixels.
    Texture(int width, int height);
    /// A 1 x 1 texture of one colour (components 0..1).
    static std::shared_ptr<Texture> solid(const Vec4& color);

    std::string name;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;

    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA8, width * height * 4 bytes, row 0 at the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& edit_pixels() {
        ++version_;
        return pixels_;
    }
    void set_pixel(int x, int y, const Vec4& color);
    Vec4 pixel(int x, int y) const;
    std::uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;

public:
    /// Textures alive now (leak checks).
    [[no_unique_address]] LiveCount<Texture> live;
};

}  // namespace engine
