#pragma once
// Clips made at start-up by simple synthesis, so the game ships no sound files.
//
// Loops are periodic by construction: every tone and every modulation completes a whole number
// of cycles over the loop, noise is filtered circularly (the filter runs through the loop once
// before the output is taken) and events near the end wrap around to the start. The seam is
// therefore as smooth as any other point of the loop. One-shots rise from and fall back to
// silence. Each maker takes a seed for its noise, so the same call gives the same samples, and
// none of them touches the game's random stream.

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::clip_synth {

/// The sample rate of every made clip.
inline constexpr int kSampleRate = 22050;

/// An engine under load: firing tone at `base_hz` (at pitch 1) with its harmonics and a little
/// combustion noise; `brightness` 0..1 adds upper harmonics. A 1 s loop (base_hz rounded to
/// whole hertz).
AudioClipPtr engine_loop(std::string name, float base_hz = 60, float brightness = 0.7f,
                         std::uint32_t seed = 1);
/// A lumpy idle: low firing tone with a slow uneven throb. A 1 s loop.
AudioClipPtr engine_idle(std::string name, float base_hz = 30, std::uint32_t seed = 2);
/// Tyre skid: band-passed hiss with a wavering squeal. A 2 s loop.
AudioClipPtr skid(std::string name, std::uint32_t seed = 3);
/// Wind: low, gusting rush. A 4 s loop.
AudioClipPtr wind(std::string name, std::uint32_t seed = 4);
/// Brake squeal: a high, trembling tone over faint grinding. A 2 s loop.
AudioClipPtr brake_squeal(std::string name, std::uint32_t seed = 5);
/// A whine (reverse gear, turbo spool): a clean tone at `hz` with a soft octave. A 1 s loop.
AudioClipPtr whine(std::string name, float hz = 900, std::uint32_t seed = 6);
/// A crash: a thump, a burst of crunching noise and metal ringing, decaying over ~1 s.
/// Different seeds give different crashes.
AudioClipPtr crash(std::string name, std::uint32_t seed = 7);
/// A short interface click (30 ms) at `hz`.
AudioClipPtr click(std::string name, float hz = 2000);
/// An engine start: a starter motor whirr rising into a catch. About 1.2 s.
AudioClipPtr engine_start(std::string name, std::uint32_t seed = 8);
/// A puff of air (turbo blow-off, gear change): a burst of filtered noise, about 0.4 s.
AudioClipPtr puff(std::string name, float centre_hz = 1800, std::uint32_t seed = 9);
/// Background music: four bars at 120 beats a minute (8 s) of pad chords, bass, kick and
/// hi-hat. A loop.
AudioClipPtr music_loop(std::string name, std::uint32_t seed = 10);

}  // namespace engine::clip_synth
