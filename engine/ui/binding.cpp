/*
 * Resolves a binding's target at call time and picks which argument its method receives.
 */
#include "engine/ui/binding.h"

#include <variant>

namespace engine {

void Binding::call(const Arg& value) const {
    Component* c = target.get();
    if (!c) return;
    c->invoke(method, std::holds_alternative<std::monostate>(arg) ? value : arg);
}

}  // namespace engine
