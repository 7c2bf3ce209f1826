#pragma once
// The control tutorial's "next" button: for a step whose control is not a pedal (the steering
// wheel, the tilt), it hides itself, runs the director's step for the scheme being taught and
// lets the game run again.

#include "engine/core/scene.h"

class TutorialScript;

class SteerTutorial : public engine::Component {
public:
    engine::Ref<TutorialScript> tScript;

    void showNext();

    ENGINE_METHODS(SteerTutorial, showNext)
};
