/*
 * Builds clips from float or 16-bit samples; both ways end in the one constructor, which stamps
 * each clip with a fresh id.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::uint64_t next_clip_id() {
    // Atomic, so clips made on different threads still get different ids; the first is 1.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sample_rate, std::vector<float> samples)
    : name_(std::move(name)),
      sample_rate_(std::max(1, sample_rate)),
      samples_(std::move(samples)),
      id_(next_clip_id()) {}

AudioClipPtr AudioClip::create(std::string name, int sample_rate, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), sample_rate, std::move(samples));
}

AudioClipPtr AudioClip::create(std::string name, int sample_rate,
                               std::span<const std::int16_t> samples) {
    std::vector<float> out(samples.size());
    // -32768 becomes exactly -1 and 32767 about 0.99997, so no sample leaves -1..1.
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return create(std::move(name), sample_rate, std::move(out));
}

}  // namespace engine
