/*
 * Samples an RGBA byte picture and saves it as a PNG. Reads are forgiving: coordinates are clamped
 * and an empty picture gives zeros, while saving refuses an incomplete picture and reports failure
 * through the log and its result. Encoding goes through a C callback that collects the bytes in
 * memory, so the file is written only after the whole picture has been encoded.
 */
#include "engine/render/frame_image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <new>
#include <string>
#include <system_error>

#include "engine/core/file_output.h"
#include "engine/core/log.h"

namespace engine {

Vec4 FrameImage::pixel(int x, int y) const {
    if (width <= 0 || height <= 0) return Vec4(0);
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Four bytes per pixel, row after row: in a picture 10 wide, pixel (3, 2) starts at byte 92.
    // Widening before multiplying avoids int overflow.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

// The end coordinates are excluded, so (0, 0, 2, 2) averages four pixels. An empty or reversed
// range gives zeros.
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

namespace {

struct Encoded {
    std::string bytes;
    bool out_of_memory = false;
};

// Called from C: nothing may be thrown through it.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<Encoded*>(context);
    try {
        out->bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        // The encoder cannot see this failure, so write_png checks the flag itself.
        out->out_of_memory = true;
    }
}

}  // namespace

// The picture is encoded in memory and written in one checked piece: a full disk or a failed
// write is an error, never a truncated PNG passed off as written.
bool FrameImage::write_png(const std::filesystem::path& file) const {
    // The encoder reads width * height * 4 bytes without knowing the buffer's size.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        log::error("screenshot: there is no picture to write to " + file.string());
        return false;
    }
    std::error_code ec;
    // Passing ec keeps a failure here from throwing; the write below decides the result.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    Encoded png;
    std::string error = "the picture cannot be encoded";
    // The checks run left to right, so nothing is written unless encoding succeeded and kept all
    // its bytes.
    if (!stbi_write_png_to_func(append_bytes, &png, width, height, 4, rgba.data(), width * 4) ||
        png.out_of_memory || !write_whole_file(file, png.bytes, error)) {
        log::error(cat("screenshot: cannot write ", file.string(), ": ", error));
        return false;
    }
    return true;
}

}  // namespace engine
