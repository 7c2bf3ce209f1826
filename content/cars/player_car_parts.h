#pragma once
// What the player's own cars carry beyond the shared car rig: a rear-view mirror camera, the
// corner-hit check of the drift levels, the steering-assist rays with the steer buttons that
// show them, and the high brake strip the brake pedals light.

#include "engine/core/scene.h"

namespace content {

/// The four steering-assist ray objects of the raced car (hidden at start).
struct SteeringRays {
    engine::Node* left = nullptr;    // looks ahead to the left, presses the right button
    engine::Node* right = nullptr;   // looks ahead to the right, presses the left button
    engine::Node* left2 = nullptr;   // nearer the nose, to the left
    engine::Node* right2 = nullptr;  // nearer the nose, to the right
};

/// Gives player car model `number` (1..7) its rear-view mirror and its corner-hit check.
void add_player_car_parts(engine::Node& car, int number);

/// Puts the steering-assist rays on the raced car `car` (model `number`) and binds the buttons
/// scheme's left and right steer buttons under `controls` to show and arm them. Returns the rays.
SteeringRays add_steering_assist(engine::Node& car, int number, engine::Node& controls);

/// Puts the high brake strip on the raced car `car` (model `number`) and has every brake pedal
/// under `controls` light its lens while held.
void add_brake_strip(engine::Node& car, int number, engine::Node& controls);

}  // namespace content
