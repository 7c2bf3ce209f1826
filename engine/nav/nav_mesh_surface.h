#pragma once
// Builds the scene's navigation mesh from the walkable colliders at the first frame (when every
// node of the scene has woken), over the whole scene or inside `area`, and makes it the active
// mesh until it is switched off.

#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    NavMeshSettings settings;
    /// Build only from colliders whose bounds meet `area`.
    bool use_area = false;
    Bounds area;
    /// Build only from colliders on these layers (a bit per layer).
    std::uint32_t layers = 0xffffffffu;

    /// Builds the mesh now (again) and makes it active; false when nothing walkable was found.
    bool build();
    /// The mesh built last, or null.
    const std::shared_ptr<NavMesh>& nav_mesh() const { return mesh_; }

    void on_first_frame() override;
    void on_switch_on() override;
    void on_switch_off() override;

private:
    std::shared_ptr<NavMesh> mesh_;
};

}  // namespace engine
