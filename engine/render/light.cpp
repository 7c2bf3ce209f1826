/*
 * Adds a light to the current renderer's list when switched on and removes it when switched off.
 */
#include "engine/render/light.h"

#include "engine/render/renderer.h"

namespace engine {

void Light::on_switch_on() {
    renderer_ = Renderer::current();
    if (renderer_) renderer_->lights().add(this);
}

void Light::on_switch_off() {
    if (renderer_) renderer_->lights().remove(this);
    renderer_ = nullptr;
}

}  // namespace engine
