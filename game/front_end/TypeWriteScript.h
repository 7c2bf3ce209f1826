#pragma once
// Types its own label's text again, 7 s after it starts, with its own sound.

#include <string>

#include "engine/core/scene.h"

class TypeWriteScript : public engine::Component {
public:
    std::string story;
    /// Seconds per character.
    float time = 0.125f;

    void on_first_frame() override;
    void on_switch_off() override;

private:
    engine::Routine TypeLater();
};
