/*
 * Collects 2D triangles into one shared vertex array, one index array and a list of commands that
 * each cover an unbroken run of indices. Each add call first asks command_for for the command to
 * extend, then appends its data and raises that command's index_count, so call order is drawing
 * order. Callers reach the list through current(), where a list given to set_current wins over the
 * running renderer's.
 */
#include "engine/render/draw_list_2d.h"

#include "engine/render/renderer.h"

namespace engine {
namespace {
DrawList2D* g_current = nullptr;
}

DrawList2D* DrawList2D::current() {
    if (g_current) return g_current;
    // A headless run that builds no frames throws the list away: nothing is drawn into it.
    Renderer* renderer = Renderer::current();
    return renderer && renderer->uses_2d_list() ? &renderer->draw_list_2d() : nullptr;
}
void DrawList2D::set_current(DrawList2D* list) { g_current = list; }

// Consecutive triangles with the same texture and clip share one command.
DrawCommand2D& DrawList2D::command_for(const std::shared_ptr<Texture>& texture, const Vec4& clip) {
    // Just the last command is compared: textures A, B, A give three commands, because joining the
    // outer two would change what is drawn on top.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip) {
        DrawCommand2D c;
        c.texture = texture;
        c.first_index = static_cast<std::uint32_t>(indices_.size());
        c.clip = clip;
        commands_.push_back(c);
    }
    return commands_.back();
}

void DrawList2D::add_quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Vec4& color,
                          const std::shared_ptr<Texture>& texture, const Vec4& clip) {
    // Fetch the command before appending, since a new one takes its first_index from the present
    // end of indices_.
    DrawCommand2D& c = command_for(texture, clip);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    // Two triangles share the diagonal from corner 0 to corner 2; with base 8 the indices are 8,
    // 9, 10 and 8, 10, 11.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    c.index_count += 6;
}

void DrawList2D::add_rect(const Vec2& min, const Vec2& max, const Vec4& color,
                          const std::shared_ptr<Texture>& texture, const Vec2& uv_min,
                          const Vec2& uv_max, const Vec4& clip) {
    const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const Vec2 uvs[4] = {
        {uv_min.x, uv_min.y}, {uv_max.x, uv_min.y}, {uv_max.x, uv_max.y}, {uv_min.x, uv_max.y}};
    add_quad(corners, uvs, color, texture, clip);
}

void DrawList2D::add_triangles(const std::vector<Vertex2D>& vertices,
                               const std::vector<std::uint32_t>& indices,
                               const std::shared_ptr<Texture>& texture, const Vec4& clip) {
    DrawCommand2D& c = command_for(texture, clip);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Incoming indices count from the caller's first vertex, so they are shifted to where those
    // vertices landed.
    for (auto i : indices) indices_.push_back(base + i);
    c.index_count += static_cast<std::uint32_t>(indices.size());
}

void DrawList2D::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

}  // namespace engine
