#pragma once
// The ears of the game: the pose of the listener's node is where everything is heard from.
// One listener is in use at a time: the one switched on last among those that are on. With
// none, sounds are heard from where the last listener was (the world origin before any).
//
// The volume and the pause are global to the game (they outlive scenes and listeners). A paused
// listener makes every source silent and holds it where it is; is_playing() stays true.

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    /// The volume of everything heard, 0..1 (clamped).
    static void set_volume(float volume);
    static float volume();
    /// Pauses or resumes all audio.
    static void set_pause(bool paused);
    static bool paused();
    /// Back to volume 1, not paused (an audio system does this when it starts).
    static void reset();

    void on_switch_on() override;
    void on_switch_off() override;
};

}  // namespace engine
