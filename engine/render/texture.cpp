/*
 * Keeps RGBA8 pixels in one flat row-by-row buffer and converts between its bytes and float
 * colours in 0..1. Each write that set_pixel() accepts raises the version, which tells a reader
 * that its copy is out of date.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {
namespace {
std::uint8_t to_byte(float v) {
    // The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.0,
    // and is stored as 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

std::shared_ptr<Texture> Texture::solid(const Vec4& color) {
    auto t = std::make_shared<Texture>(1, 1);
    t->set_pixel(0, 0, color);
    return t;
}

void Texture::set_pixel(int x, int y, const Vec4& color) {
    // Writes outside the texture are dropped and leave the version alone, whereas pixel() clamps
    // and reads the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    pixels_[i] = to_byte(color.r);
    pixels_[i + 1] = to_byte(color.g);
    pixels_[i + 2] = to_byte(color.b);
    pixels_[i + 3] = to_byte(color.a);
    ++version_;
}

Vec4 Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

}  // namespace engine
