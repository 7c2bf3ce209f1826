/*
 * Filters pointer input so that drags count only when the press began off the interface; axis asks
 * held, which checks the mouse button, then the pointer, then the interface.
 */
#include "game/garage/GaragePointer.h"

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace GaragePointer {
namespace {

const engine::Pointer* primary() {
    for (int i = 0; i < engine::Input::pointer_count(); ++i) {
        // p is a copy local to the loop, so the result is looked up by id rather than returned as
        // p's address.
        const engine::Pointer p = engine::Input::pointer(i);
        if (p.id < engine::kFirstBoundPointerId && engine::is_down(p.phase))
            return engine::Input::find_pointer(p.id);
    }
    return nullptr;
}

}  // namespace

bool held() {
    if (!engine::Input::mouse_button(0)) return false;
    const engine::Pointer* p = primary();
    if (!p) return false;
    const engine::UiSystem* ui = engine::UiSystem::current();
    // Testing the press position, not the current one, keeps a drag alive when it slides over a
    // button.
    return !ui || !ui->raycast(p->press_position);
}

float axis(std::string_view name) {
    if (name == "Mouse ScrollWheel") return engine::Input::axis(name);
    return held() ? engine::Input::axis(name) : 0.0f;
}

}  // namespace GaragePointer
