/*
 * Builds the matrix taking world points into a projector's clip space, and lists the component
 * with the current renderer while it is switched on.
 */
#include "engine/render/projector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {

Mat4 Projector::view_projection() const {
    const Transform& t = transform();
    // Position and rotation only: the node's own scale must not stretch the projection.
    const Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    const float n = std::max(near_clip, 1e-4f);
    // near_clip 5 with far_clip 2 gives n = 5, f = 5.001, so the depth range isn't zero or
    // reversed.
    const float f = std::max(far_clip, n + 1e-3f);
    Mat4 projection;
    if (orthographic) {
        const float h = orthographic_size;
        const float w = h * aspect_ratio;
        projection = glm::orthoLH_NO(-w, w, -h, h, n, f);
    } else {
        projection =
            glm::perspectiveLH_NO(math::clamp(field_of_view, 0.1f, 179.0f) * math::kDeg2Rad,
                                  std::max(aspect_ratio, 1e-4f), n, f);
    }
    return projection * glm::inverse(pose);
}

void Projector::on_switch_on() {
    renderer_ = Renderer::current();
    if (renderer_) renderer_->projectors().add(this);
}

void Projector::on_switch_off() {
    if (renderer_) renderer_->projectors().remove(this);
    renderer_ = nullptr;
}

}  // namespace engine
