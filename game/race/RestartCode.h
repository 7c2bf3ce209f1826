#pragma once
// The restart's listeners and per-level roots. It acts only while its own flag is set, which
// nothing sets, so it does nothing in the race.

#include <vector>

#include "engine/core/scene.h"

class RestartCode : public engine::Component {
public:
    engine::Ref<engine::Node> AudioListener1, AudioListener2;
    /// The fifteen level roots.
    std::vector<engine::Ref<engine::Node>> Levels_Restart;
    static inline bool Cam = false;

private:
    std::vector<engine::Ref<engine::Node>> points_;
    bool armed_ = false;
};
