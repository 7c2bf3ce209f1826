#pragma once
// The mesh a node shows; the MeshRenderer on the same node draws it.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

    /// Shared with whoever else holds it; edit a clone() to change only this node.
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
