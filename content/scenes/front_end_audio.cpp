/*
 * Builds the front end's two sound nodes in code, with no audio files. The tune is computed sample
 * by sample into a clip and handed to a looping source that starts on wake. The click node holds
 * both its source and the ClickSound, which points back at that same node.
 */
#include "content/scenes/front_end_audio.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/scene.h"
#include "game/common/Tags.h"
#include "game/front_end/ClickSound.h"
#include "game/front_end/Music.h"

namespace content {
namespace {

// A soft eight-note arpeggio, 4 s long, that loops without a click at the seam.
engine::AudioClipPtr menu_tune() {
    constexpr int kRate = 22050;
    constexpr float kNote = 0.5f;
    const float notes[] = {220.0f, 277.2f, 329.6f, 440.0f, 329.6f, 277.2f, 246.9f, 293.7f};
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(kRate * kNote * 8));
    for (float hz : notes) {
        const int n = static_cast<int>(kRate * kNote);
        for (int i = 0; i < n; ++i) {
            // Time restarts at 0 for each note, which lasts 11025 samples, so the whole tune is
            // 88200.
            const float t = static_cast<float>(i) / kRate;
            // Half a sine wave: 0 at the note's start, 1 at 0.25 s and almost 0 at 0.5 s. Each
            // pitch change, and the loop's jump back, therefore falls near silence.
            const float envelope = std::sin(3.14159265f * t / kNote);
            samples.push_back(0.3f * envelope * std::sin(2 * 3.14159265f * hz * t));
        }
    }
    return engine::AudioClip::create("Menu Music", kRate, std::move(samples));
}

}  // namespace

void build_music_player() {
    engine::Node& node = engine::create_node("Music");
    node.set_tag(tags::Music);
    auto& source = node.add_component<engine::AudioSource>();
    source.set_clip(menu_tune());
    source.set_loop(true);
    source.set_play_on_wake(true);
    node.add_component<Music>();
}

ClickSound& build_click_sound(engine::Node* parent) {
    engine::Node& node = engine::create_node("Click Sound", parent);
    node.set_tag(tags::Sound);
    node.add_component<engine::AudioSource>().set_clip(engine::clip_synth::click("Click"));
    auto& click = node.add_component<ClickSound>();
    click.Sound = &node;
    return click;
}

}  // namespace content
