/*
 * Works out the scale between screen pixels and canvas units from the current screen size on each
 * call, and keeps the canvas listed with the UiSystem while it is switched on.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
std::uint64_t g_next_serial = 1;
}

float Canvas::scale_factor() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1.0f;
    if (expand) return std::min(w / reference_resolution.x, h / reference_resolution.y);
    // The blend is linear in the exponents: ratios of 2 and 8 give 1 and 3, so at 0.5 the scale is
    // 2^2 = 4, where a plain average would give 5.
    const float lw = std::log2(w / reference_resolution.x);
    const float lh = std::log2(h / reference_resolution.y);
    const float t = math::clamp01(match_width_or_height);
    return std::exp2(lw + (lh - lw) * t);
}

Vec2 Canvas::size() const {
    const float s = scale_factor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::is_root() const {
    for (const Node* n = node().parent(); n; n = n->parent())
        if (n->get_component<Canvas>()) return false;
    return true;
}

void Canvas::on_wake() { serial_ = g_next_serial++; }

void Canvas::on_switch_on() {
    if (auto* ui = UiSystem::current()) ui->add_canvas(*this);
}

void Canvas::on_switch_off() {
    if (auto* ui = UiSystem::current()) ui->remove_canvas(*this);
}

}  // namespace engine
