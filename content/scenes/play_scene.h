#pragma once
// "PlayScene", the race scene: the roads, the fifteen level objects and the tutorial level, the
// player car with its chase camera and control panels, the race HUD and panels, and the
// play-scene controller with its companions.

#include "engine/core/scene.h"

namespace content {

void build_play_scene();

/// Runs once, in the first frame's updates, after every first frame of the scene load (so after
/// the level activation read "EndTutorial" and switched its level on): switches the play-scene
/// controller on and, on a level without a race director (the tutorial, or none), releases the
/// player car and hands it the steering.
class RaceSceneStart : public engine::Component {
public:
    engine::Ref<engine::Node> controller;
    engine::Ref<engine::Node> playerCar;
    /// No start chain runs on the active level, so nothing else lets the player steer.
    bool handOverSteering = true;

    void on_frame() override;
};

}  // namespace content
