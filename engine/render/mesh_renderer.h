#pragma once
// Draws the mesh of the node's MeshFilter: submesh i with material i, or every submesh with
// the one material when there is only one. Submeshes without a material are not drawn.

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Renderer;

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { materials.push_back(material); }
    explicit MeshRenderer(std::vector<std::shared_ptr<Material>> m) : materials(std::move(m)) {}

    std::vector<std::shared_ptr<Material>> materials;
    /// Views draw the mesh only while their camera is at least `min_view_distance` and less
    /// than `max_view_distance` metres from its bounds: a near and a far version of one thing
    /// (a detailed and a coarse piece of land) take the two sides of one distance.
    float min_view_distance = 0.0f;
    float max_view_distance = std::numeric_limits<float>::infinity();
    /// Kept for the scene's sake: shadows come from blob projectors.
    bool cast_shadows = true;
    bool receive_shadows = true;

    /// Material `index` (shared), or null when there is none.
    std::shared_ptr<Material> material(int index = 0) const;
    /// Sets material `index`, growing the list with nulls when needed.
    void set_material(int index, std::shared_ptr<Material> material);
    /// Material `index` made this renderer's own: copied the first time, so later edits reach
    /// no other renderer. Null when there is none.
    std::shared_ptr<Material> own_material(int index = 0);
    /// The material drawing submesh `submesh`, or null.
    std::shared_ptr<Material> material_for_submesh(int submesh) const;

    /// World-space bounds of the mesh as last drawn (empty before the first frame).
    const Bounds& bounds() const { return bounds_; }
    /// True when some camera drew it in the last frame.
    bool is_visible() const { return visible_; }

    void on_switch_on() override;
    void on_switch_off() override;

private:
    friend class FrameBuilder;
    std::vector<std::weak_ptr<Material>> owned_;  // per slot: the copy own_material() made
    Bounds bounds_;
    bool visible_ = false;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
