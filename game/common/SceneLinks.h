#pragma once
// Helpers for the scene links that components hold.

#include "engine/core/node.h"

namespace links {

/// Shows or hides a linked node; an empty link does nothing.
inline void set_active(const engine::Ref<engine::Node>& n, bool on) {
    if (engine::Node* node = n.get()) node->set_active(on);
}

}  // namespace links
