#pragma once
// On a scenery corner: a hit on it restarts the drift in progress from 0 points (the drift
// itself goes on).

#include <string>

#include "engine/core/scene.h"

class DriftManager;

class DriftCollision : public engine::Component {
public:
    engine::Ref<DriftManager> manager;
    std::string cornerTag = "Wall";

    void on_first_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;
};
