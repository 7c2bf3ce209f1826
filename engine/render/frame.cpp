/*
 * Adds up a third of each listed submesh's index count over the opaque and blended lists of the
 * views; particles, projectors and the 2D list add nothing.
 */
#include "engine/render/frame.h"

namespace engine {

std::int64_t FrameData::triangle_count() const {
    std::int64_t n = 0;
    for (const FrameView& v : views) {
        for (const auto* list : {&v.opaque, &v.blended}) {
            for (int i : *list) {
                const FrameObject& o = objects[static_cast<std::size_t>(i)];
                if (o.submesh < o.mesh->submesh_count())
                    n += o.mesh->submeshes()[static_cast<std::size_t>(o.submesh)].index_count / 3;
            }
        }
    }
    return n;
}

}  // namespace engine
