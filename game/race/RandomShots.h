#pragma once
// The level's own intro view: on its first frame every view goes off but the one of the level
// in "StartRace"; its sound starts 3 s later and the whole object closes itself after 6 s.

#include <vector>

#include "engine/core/scene.h"

class RandomShots : public engine::Component {
public:
    /// Entry n-1 is level n's view.
    std::vector<engine::Ref<engine::Node>> views;
    engine::Ref<engine::Node> camEffects;
    engine::Ref<engine::Node> tutorialObj;

    /// The view shown for `startRace`: its index, or -1 when the list has none for it (a level
    /// number of 0, say, or one past the list).
    int ViewIndex(int startRace) const;

    void PlaySound();
    void Close();

    void on_first_frame() override;

    ENGINE_METHODS(RandomShots, PlaySound, Close)
};
