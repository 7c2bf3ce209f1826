#include "engine/render/frame_image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

Vec4 FrameImage::pixel(int x, int y) const {
    if (width <= 0 || height <= 0) return Vec4(0);
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

Vec4 FrameImage::mean(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);
    Vec4 sum(0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) sum += pixel(x, y);
    return n ? sum / static_cast<float>(n) : Vec4(0);
}

bool FrameImage::write_png(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        log::error("screenshot: there is no picture to write to " + file.string());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        log::error("screenshot: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
