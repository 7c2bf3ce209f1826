#pragma once
// "PlayScene", the race scene: the roads, the fifteen level objects and the tutorial level, the
// player car with its chase camera and control panels, the race HUD and panels, and the
// play-scene controller with its companions.

#include "engine/core/scene.h"

namespace content {

void build_play_scene();

/// Runs once, in the first frame's updates, after every first frame of the scene load (so after
/// the level activation read "EndTutorial" and switched its level on): puts the player car on
/// the active level's start point, switches the play-scene controller on and, until the
/// level directors run a start chain, hands the steering to the player.
class RaceSceneStart : public engine::Component {
public:
    engine::Ref<engine::Node> controller;
    engine::Ref<engine::Node> playerCar;
    /// The levels have no start chain yet, so nothing else lets the player steer.
    bool handOverSteering = true;

    void on_frame() override;
};

}  // namespace content
