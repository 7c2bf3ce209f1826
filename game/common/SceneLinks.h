#pragma once
// Helpers for the scene links that components hold.

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace links {

/// Shows or hides a linked node; an empty link does nothing.
inline void set_active(const engine::Ref<engine::Node>& n, bool on) {
    if (engine::Node* node = n.get()) node->set_active(on);
}

/// A link the scene must set is missing when `condition` holds: switches `self` off and, once
/// per component (`logged`), says so: `<kind> "<object>" has no <what>: the <kind> is switched
/// off` (`kind` as "car", "wheel"). Returns `condition`.
inline bool missing(engine::Component& self, bool condition, const char* kind, const char* what,
                    bool& logged) {
    if (!condition) return false;
    if (!logged) {
        engine::log::warning(engine::cat(kind, " \"", self.node().name(), "\" has no ", what,
                                         ": the ", kind, " is switched off"));
        logged = true;
    }
    self.set_enabled(false);
    return true;
}

}  // namespace links
