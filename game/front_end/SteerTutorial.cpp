/*
 * Hides its own node and runs the director's step that matches controlType; a type outside 1 to 3
 * runs no step.
 */
#include "game/front_end/SteerTutorial.h"

#include "engine/core/time.h"
#include "game/front_end/TutorialScript.h"

void SteerTutorial::showNext() {
    node().set_active(false);
    if (TutorialScript* t = tScript.get()) {
        switch (t->controlType) {
            case 1: t->buttonControlTutroial(); break;
            case 2: t->steeringControlTutorial(); break;
            case 3: t->tiltControlTutorial(); break;
            default: break;
        }
    }
    // The step queues its follow-up with call_later, which waits in game time, so a scale of 0
    // would hold it for ever.
    engine::Time::set_time_scale(1);
}
