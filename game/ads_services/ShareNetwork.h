#pragma once
// The share button: offers `link` (the share text) to the device's share targets, with a click
// unless muted; offline it shows the no-internet panel instead.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"

class ShareNetwork : public engine::Component {
public:
    engine::AudioClipPtr Click;
    engine::Ref<engine::Node> InternetAvaliability;
    /// The text shared.
    std::string link;
    std::string subject;

    void shareText();

    ENGINE_METHODS(ShareNetwork, shareText)
};
