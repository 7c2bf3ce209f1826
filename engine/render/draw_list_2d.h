#pragma once
// The 2D pass: triangles in screen pixels (origin at the top left, y down), each vertex with a
// texture coordinate and a colour that multiplies the texture (a null texture is plain white).
// Texture coordinates run like the pixels: (0, 0) is the texture's top-left corner, v grows
// down its rows (3D surfaces count v from the bottom instead).
// The UI and the immediate-mode labels fill it during the frame; the renderer draws it over the
// 3D scene when it presents the frame, in the order of the commands, and then empties it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/texture.h"

namespace engine {

struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

struct DrawCommand2D {
    std::shared_ptr<Texture> texture;  // null: white
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
    /// Clip rectangle in pixels (x, y, width, height); a negative width draws unclipped.
    Vec4 clip{0, 0, -1, -1};
};

class DrawList2D {
public:
    /// Corners in order top-left, top-right, bottom-right, bottom-left.
    void add_quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Vec4& color,
                  const std::shared_ptr<Texture>& texture, const Vec4& clip = {0, 0, -1, -1});
    /// An axis-aligned rectangle with the texture's whole area (or `uv_min`..`uv_max`).
    void add_rect(const Vec2& min, const Vec2& max, const Vec4& color,
                  const std::shared_ptr<Texture>& texture = nullptr, const Vec2& uv_min = {0, 0},
                  const Vec2& uv_max = {1, 1}, const Vec4& clip = {0, 0, -1, -1});
    /// Triangles of vertices and index triples into them.
    void add_triangles(const std::vector<Vertex2D>& vertices,
                       const std::vector<std::uint32_t>& indices,
                       const std::shared_ptr<Texture>& texture, const Vec4& clip = {0, 0, -1, -1});
    void clear();

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

    /// The running renderer's list (null when no renderer runs).
    static DrawList2D* current();
    static void set_current(DrawList2D* list);

private:
    DrawCommand2D& command_for(const std::shared_ptr<Texture>& texture, const Vec4& clip);
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
};

}  // namespace engine
