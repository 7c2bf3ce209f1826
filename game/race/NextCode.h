#pragma once
// The result board. For now only what the pause panel reaches of it: the running board and its
// in-house promotion object, hidden when the player leaves or restarts the race.

#include "engine/core/scene.h"

class NextCode : public engine::Component {
public:
    /// The running result board.
    static inline engine::Ref<NextCode> instance;
    /// The in-house promotion shown over the result panel.
    engine::Ref<engine::Node> localAds;
};
