#pragma once
// A button click: plays the audio source of its `Sound` object once, muted or not.

#include "engine/core/scene.h"

class ClickSound : public engine::Component {
public:
    engine::Ref<engine::Node> Sound;

    void Click();

    ENGINE_METHODS(ClickSound, Click)
};
