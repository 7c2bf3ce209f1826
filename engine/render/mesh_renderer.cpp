#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"

namespace engine {

std::shared_ptr<Material> MeshRenderer::material(int index) const {
    if (index < 0 || index >= static_cast<int>(materials.size())) return nullptr;
    return materials[static_cast<std::size_t>(index)];
}

void MeshRenderer::set_material(int index, std::shared_ptr<Material> m) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= materials.size()) materials.resize(i + 1);
    materials[i] = std::move(m);
}

std::shared_ptr<Material> MeshRenderer::own_material(int index) {
    auto m = material(index);
    if (!m) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (owned_.size() < materials.size()) owned_.resize(materials.size());
    // The copy we made is ours for as long as the slot still holds it; a material put into
    // the slot since then is shared again and gets copied.
    if (owned_[i].lock() != m) {
        m = m->clone();
        materials[i] = m;
        owned_[i] = m;
    }
    return m;
}

std::shared_ptr<Material> MeshRenderer::material_for_submesh(int submesh) const {
    if (materials.size() == 1) return materials[0];
    return material(submesh);
}

void MeshRenderer::on_switch_on() {
    renderer_ = Renderer::current();
    if (renderer_) renderer_->mesh_renderers().add(this);
}

void MeshRenderer::on_switch_off() {
    if (renderer_) renderer_->mesh_renderers().remove(this);
    renderer_ = nullptr;
    visible_ = false;
}

}  // namespace engine
