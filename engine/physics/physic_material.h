#pragma once
// Surface properties of a collider. Materials are shared objects: colliders hold a
// std::shared_ptr<PhysicMaterial> and code that asks "is this the same ground?" compares the
// pointers, never the values.

#include <string>

namespace engine {

struct PhysicMaterial {
    /// A label for logs and lookups; plays no part in the simulation.
    std::string name;
    /// Friction while sliding (0 = ice, 1 = rubber on dry asphalt).
    float dynamic_friction = 0.6f;
    /// Friction at rest; kept for completeness, the solver uses dynamic_friction.
    float static_friction = 0.6f;
    /// 0 = no bounce, 1 = perfectly elastic. Two colliders in contact average their values.
    float bounciness = 0;
};

}  // namespace engine
