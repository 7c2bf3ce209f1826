#pragma once
// The package's persistent audio: a click for presses on menu controls, and a music clip
// chosen by scene. The first instance lives for the whole run; a later one removes itself.
//
// A press clicks when the primary pointer (the left mouse button or the first finger) went down
// this frame on a control the UI selected, whose parent is not "Controller Buttons" (the race's
// driving controls) and whose root is tagged "UICanvas".

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace ZelvoPkg {

class Audio : public engine::Component {
public:
    static inline engine::Ref<Audio> Instance;

    /// Plays the click.
    engine::Ref<engine::AudioSource> clip;
    /// Plays the music SetMusic chooses.
    engine::Ref<engine::AudioSource> music;
    engine::AudioClipPtr menuMusic, gameplayMusic;

    /// The race scene's music there, the menu music anywhere else; then plays it.
    void SetMusic();

    void on_wake() override;
    void on_frame() override;

    ENGINE_METHODS(Audio, SetMusic)

private:
    static bool PrimaryPointerWentDown();
    static bool PressClicks(const engine::Node& selected);
};

}  // namespace ZelvoPkg
