#pragma once
// Pixels read back from a drawn frame: RGBA8, row 0 at the top.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at (x, y) from the top-left corner as 0..1 components; clamped to the image.
    Vec4 pixel(int x, int y) const;
    /// The mean colour of the pixels in [x0, x1) x [y0, y1) (clamped to the image).
    Vec4 mean(int x0, int y0, int x1, int y1) const;
    /// Writes a PNG, making the folder when needed; false with an error line on failure.
    bool write_png(const std::filesystem::path& file) const;
};

}  // namespace engine
