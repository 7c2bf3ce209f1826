/*
 * Builds each surface's mesh from gathered colliders and keeps the list of switched-on surfaces,
 * which NavMesh::active() searches from the newest back.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"

namespace engine {

namespace {

// Surfaces switched on, in order; the last one with a mesh provides the active mesh.
std::vector<NavMeshSurface*>& surfaces() {
    static std::vector<NavMeshSurface*> list;
    return list;
}

}  // namespace

NavMesh* NavMesh::active() {
    auto& list = surfaces();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->nav_mesh()) return (*it)->nav_mesh().get();
    return nullptr;
}

bool NavMeshSurface::build() {
    const NavGeometry g = NavMesh::gather(node().world(), use_area ? &area : nullptr, layers);
    // A failed build leaves null here, replacing any earlier mesh, and active() then falls back to
    // an earlier surface.
    mesh_ = NavMesh::build(g, settings);
    return mesh_ != nullptr;
}

void NavMeshSurface::on_first_frame() { build(); }

void NavMeshSurface::on_switch_on() {
    auto& list = surfaces();
    // Erasing first keeps each surface listed once.
    std::erase(list, this);
    list.push_back(this);
}

void NavMeshSurface::on_switch_off() { std::erase(surfaces(), this); }

}  // namespace engine
