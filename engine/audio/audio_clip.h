#pragma once
// Sound clips: mono PCM samples at a sample rate, shared between the sources that play them.
// A clip never changes after it is made, so backends may upload it once and keep it as long as
// the clip lives.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/live_count.h"

namespace engine {

class AudioClip;
/// Clips are shared by the assets that hold them, the sources that play them and backends; a
/// clip has no setters, so sharing it writable is safe.
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    /// A clip of float samples in -1..1 (values beyond are clamped when played).
    static AudioClipPtr create(std::string name, int sample_rate, std::vector<float> samples);
    /// A clip of 16-bit samples, converted to float.
    static AudioClipPtr create(std::string name, int sample_rate,
                               std::span<const std::int16_t> samples);

    AudioClip(std::string name, int sample_rate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    /// Samples per second (at least 1).
    int sample_rate() const { return sample_rate_; }
    /// The mono samples.
    const std::vector<float>& samples() const { return samples_; }
    int frames() const { return static_cast<int>(samples_.size()); }
    /// Length in seconds at pitch 1.
    double length() const { return static_cast<double>(samples_.size()) / sample_rate_; }
    /// Unique for the life of the process; backends key their uploaded copies by it.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    int sample_rate_;
    std::vector<float> samples_;
    std::uint64_t id_;

public:
    /// Clips alive now (leak checks).
    [[no_unique_address]] LiveCount<AudioClip> live;
};

}  // namespace engine
