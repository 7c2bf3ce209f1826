#pragma once
// The top-speed test panel: its button sets the test car's top speed to the whole number typed
// into the field.

#include <optional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/ui/input_field.h"

class SpeedLifter : public engine::Component {
public:
    engine::Ref<engine::Node> FolkLifter;
    engine::AudioClipPtr Click;
    engine::Ref<engine::InputField> Speed;

    void Enter();
    /// The typed top speed: a whole number above 0 and nothing else (0 would stop the gear
    /// tables' step).
    static std::optional<int> Parse(std::string_view text);

    ENGINE_METHODS(SpeedLifter, Enter)
};
