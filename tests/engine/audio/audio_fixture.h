#pragma once
// A bare engine with only the audio system, on the silent backend or on the loopback device
// (which renders what a player would hear into a buffer, one engine frame at a time).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "tests/support/harness.h"

namespace test {

/// A looping sine at `hz` that fits whole cycles into one second.
inline engine::AudioClipPtr tone(float hz = 441, float amplitude = 0.5f, int rate = 44100,
                                 double seconds = 1.0) {
    std::vector<float> s(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return engine::AudioClip::create("tone", rate, std::move(s));
}

/// Root mean square of `samples`.
inline double rms(std::span<const float> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / samples.size());
}

/// Moves its node at a steady velocity (metres per second) every frame.
class Mover : public engine::Component {
public:
    explicit Mover(engine::Vec3 velocity) : velocity_(velocity) {}
    void on_frame() override {
        transform().set_position(transform().position() + velocity_ * engine::Time::delta());
    }

private:
    engine::Vec3 velocity_;
};

struct AudioFixture {
    Harness h{bare()};
    engine::AudioSystem* audio = nullptr;
    engine::OpenAlBackend* loopback = nullptr;  // set when rendering through OpenAL
    engine::Node* ears = nullptr;

    /// With `device` the loopback device renders; without, the silent backend.
    explicit AudioFixture(bool device = false) {
        std::unique_ptr<engine::AudioBackend> backend;
        if (device) {
            auto lb = engine::OpenAlBackend::open_loopback(kRate);
            loopback = lb.get();
            backend = std::move(lb);
        } else {
            backend = std::make_unique<engine::NullAudioBackend>();
        }
        if (device && !loopback) return;
        audio =
            &h.engine().add_subsystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
        h.build([&] {
            ears = &engine::create_node("Ears");
            ears->add_component<engine::AudioListener>();
        });
    }

    /// A source on a new node at `position`, with `clip`, not yet playing.
    engine::AudioSource& source(engine::AudioClipPtr clip, engine::Vec3 position = {0, 0, 0},
                                const char* name = "Source") {
        engine::Node& n = engine::create_node(name);
        n.transform().set_position(position);
        auto& s = n.add_component<engine::AudioSource>();
        s.set_clip(std::move(clip));
        return s;
    }

    /// Runs `n` frames of 1/60 s; with the loopback device, renders each frame's samples and
    /// returns them (stereo, interleaved).
    std::vector<float> frames(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            if (!loopback) continue;
            std::vector<float> block(2 * kRate / 60);
            loopback->render(block);
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    }

    /// RMS of what the last `n` of `frames(total)` frames sounded like.
    double heard_rms(int total, int tail) {
        const std::vector<float> all = frames(total);
        const std::size_t keep = static_cast<std::size_t>(tail) * 2 * kRate / 60;
        return rms(std::span<const float>(all).last(std::min(keep, all.size())));
    }

    int voices() { return audio->backend().voice_count(); }

    static constexpr int kRate = 44100;
};

}  // namespace test
