#pragma once
// The hand-off into the menu: 2.2 s after it wakes it makes the showroom cars object (once per
// run; it then lives across every scene load) and loads "MenuScene".

#include "engine/core/assets.h"
#include "engine/core/scene.h"

class PlaySplash : public engine::Component {
public:
    /// The showroom cars object's template.
    engine::Template prefebCars;
    engine::Ref<engine::Node> rawImage, videoPlayer, audioSource, loadingScene;

    void startScene();
    /// Makes the showroom cars object unless one lives.
    void LoadObject();

    void on_wake() override;

    ENGINE_METHODS(PlaySplash, startScene, LoadObject)
};
