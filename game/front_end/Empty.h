#pragma once
// Two marker lines in the debug log, for following a control's calls.

#include "engine/core/log.h"
#include "engine/core/scene.h"

class Empty : public engine::Component {
public:
    void In() { engine::log::debug("A"); }
    void Out() { engine::log::debug("B"); }

    ENGINE_METHODS(Empty, In, Out)
};
