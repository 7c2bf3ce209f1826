#pragma once
// A trigger that marks a saved key: the int named by `Key` becomes 1 each time the player's car
// enters. An empty key marks nothing (a saved value with no name could never be read back).

#include <string>

#include "engine/core/scene.h"

class PlayerPref1 : public engine::Component {
public:
    std::string Key;

    void on_trigger_begin(engine::Collider& other) override;
};
