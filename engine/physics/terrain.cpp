/*
 * Keeps the list of switched-on terrains and answers world-space queries against one terrain. Each
 * query subtracts the node's position and passes the local x and z to the shared data; heights
 * come back with the origin's y added. The list changes only through the two switch methods.
 */
#include "engine/physics/terrain.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

namespace {

// Terrains switched on, in order; the last one is the active terrain.
std::vector<Terrain*>& switched_on() {
    static std::vector<Terrain*> list;
    return list;
}

}  // namespace

Terrain* Terrain::active() {
    auto& list = switched_on();
    return list.empty() ? nullptr : list.back();
}

void Terrain::on_switch_on() {
    auto& list = switched_on();
    // Removing first moves a terrain that is already listed to the back, so it becomes active
    // without being listed twice.
    std::erase(list, this);
    list.push_back(this);
}

void Terrain::on_switch_off() { std::erase(switched_on(), this); }

Vec3 Terrain::position() const { return transform().position(); }

float Terrain::sample_height(const Vec3& world) const {
    const Vec3 origin = position();
    if (!data) return origin.y;
    return origin.y + data->height_at(world.x - origin.x, world.z - origin.z);
}

bool Terrain::alphamap_cell_at(const Vec3& world, int& x, int& y) const {
    if (!data || data->alphamap_layers() == 0) return false;
    const Vec3 local = world - position();
    const Vec3 size = data->size();
    // Clamped as floats first: a point far off the map must not overflow the conversion.
    const auto w = static_cast<float>(data->alphamap_width());
    const auto h = static_cast<float>(data->alphamap_height());
    // With 512 cells over 100 m, local x 25 gives cell 128; x 100 gives 512, clamped to 511.
    const float u = std::clamp(local.x / size.x * w, 0.0f, w - 1);
    const float v = std::clamp(local.z / size.z * h, 0.0f, h - 1);
    x = static_cast<int>(u);
    y = static_cast<int>(v);
    return true;
}

std::vector<float> Terrain::splat_weights(const Vec3& world) const {
    int x = 0, y = 0;
    if (!alphamap_cell_at(world, x, y)) return {};
    return data->alphamap_cell(x, y);
}

}  // namespace engine
