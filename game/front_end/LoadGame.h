#pragma once
// Keeps one instance of a template while its scene lives: the first keeper makes it, later
// ones switch it on again.

#include "engine/core/assets.h"
#include "engine/core/scene.h"

class LoadGame : public engine::Component {
public:
    engine::Template playSceneObject;
    /// The instance made; empty again once its scene is gone.
    static inline engine::Ref<engine::Node> playInstance;

    void on_wake() override;

private:
    engine::Routine Keep();
};
