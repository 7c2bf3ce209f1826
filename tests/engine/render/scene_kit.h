/*
 * Gives render tests one-call builders for the pieces of a scene. show(), camera() and light()
 * each create a node, place it, add components and return a reference to the last one added, so a
 * test can adjust it afterwards. material() makes no node; its shared pointer is what show()
 * takes.
 */
#pragma once
// Small builders for render test fixtures.

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace test {

inline std::shared_ptr<engine::Material> material(engine::ShaderKind kind,
                                                  const engine::Vec4& color = engine::Vec4(1)) {
    auto m = std::make_shared<engine::Material>(kind);
    m->color = color;
    return m;
}

/// A node showing `mesh` with `mat` at `at`.
inline engine::MeshRenderer& show(const char* name, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> mat,
                                  const engine::Vec3& at = engine::Vec3(0)) {
    engine::Node& n = engine::create_node(name);
    n.transform().set_position(at);
    n.add_component<engine::MeshFilter>(std::move(mesh));
    return n.add_component<engine::MeshRenderer>(std::move(mat));
}

/// A camera at `at` looking at `target`.
inline engine::Camera& camera(const engine::Vec3& at, const engine::Vec3& target,
                              const char* name = "Camera") {
    engine::Node& n = engine::create_node(name);
    n.set_tag("MainCamera");
    n.transform().set_position(at);
    // The position is set first because the direction to `target` depends on where the node
    // stands.
    n.transform().look_at(target);
    return n.add_component<engine::Camera>();
}

inline engine::Light& light(engine::LightType type, const engine::Vec3& at,
                            const engine::Vec3& euler = engine::Vec3(0)) {
    engine::Node& n = engine::create_node("Light");
    n.transform().set_position(at);
    // Position and rotation are applied whichever type is passed; apart from the type, the
    // component keeps its default values.
    n.transform().set_euler_angles(euler);
    auto& l = n.add_component<engine::Light>();
    l.type = type;
    return l;
}

}  // namespace test
