#pragma once
// The background music: one player for the whole run, kept across scene loads, its source
// held at volume 0.25 every frame.

#include "engine/core/scene.h"

namespace engine {
class AudioSource;
}

class Music : public engine::Component {
public:
    engine::Ref<engine::AudioSource> musicSource;
    static inline engine::Ref<Music> Instance;

    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;
};
