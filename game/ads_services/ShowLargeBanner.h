#pragma once
// A large banner's panel: the audio pauses while it is on and plays again when it goes,
// unless the player muted it.

#include "engine/core/scene.h"

class ShowLargeBanner : public engine::Component {
public:
    void on_switch_on() override;
    void on_switch_off() override;
};
