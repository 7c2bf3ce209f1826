/*
 * Builds the game's sound clips from sines and filtered noise, without reading sound files. Each
 * maker layers buffers of samples with the helpers at the top, and finish() scales the sum to a
 * set peak and wraps it in a clip, so layer gains matter only relative to one another. Looping
 * clips are seamless because their tones fit the loop in whole cycles and their noise is filtered
 * as a loop; one-shots are faded at both ends instead. The makers that take a seed draw from one
 * Noise in a fixed order, so adding or moving a draw changes what later layers sound like.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/biquad.h"

namespace engine::clip_synth {
namespace {

constexpr double kRate = kSampleRate;
using Samples = std::vector<float>;

// A small generator of our own: the clips must not draw from the game's random stream.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        // Zero is a fixed point of the shifts and xors below: the generator would give -1 for
        // ever.
        if (state_ == 0) state_ = 1;
    }
    /// Uniform in -1..1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    /// Uniform in lo..hi.
    float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    std::uint32_t state_;
};

// Sine by table: clips are made at start-up, and a lookup costs a fraction of std::sin.
float sine(double cycles) {
    constexpr int kSize = 4096;
    // Built once, at the first call. The extra last entry lets the interpolation read i + 1 for
    // the last step without wrapping.
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
        return t;
    }();
    // The argument is in whole turns, not radians, and negative values wrap as well: 0.25 and
    // -0.75 both land on entry 1024, the crest.
    const double f = (cycles - std::floor(cycles)) * kSize;
    // A tiny negative argument can round up to a full turn, giving 4096; the limit keeps i + 1
    // inside the table.
    const int i = std::min(static_cast<int>(f), kSize - 1);
    const float frac = static_cast<float>(f - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

int frames_for(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double seconds_at(int frame) { return frame / kRate; }

// A frequency every cycle of which fits the loop a whole number of times.
double loop_hz(double hz, double loop_seconds) {
    // Over 2 s, 100.3 Hz makes 200.6 cycles, rounded to 201, so 100.5 Hz. At least one cycle is
    // kept, so the result is never 0.
    return std::max(1.0, std::round(hz * loop_seconds)) / loop_seconds;
}

Samples white(int frames, Noise& noise) {
    Samples out(frames);
    for (float& s : out) s = noise.next();
    return out;
}

// Noise coloured by a filter, periodic over its own length.
Samples looped_noise(int frames, Noise& noise, Biquad filter) {
    // The filter came by value, so its memory here is the caller's fresh copy and does not leak
    // between layers.
    const Samples w = white(frames, noise);
    return filter.apply_looping(w);
}

Samples filtered_noise(int frames, Noise& noise, Biquad filter) {
    const Samples w = white(frames, noise);
    return filter.apply(w);
}

// Harmonic k of f0 at amplitude amp[k-1], each with its own phase.
void add_harmonics(Samples& out, double f0, std::span<const float> amp, Noise& noise) {
    for (std::size_t k = 0; k < amp.size(); ++k) {
        const double hz = f0 * static_cast<double>(k + 1);
        // Partials near or above half the sample rate would fold back as false tones. They rise
        // with k, so the rest can be skipped too.
        if (hz >= kRate * 0.45) break;
        const double phase = noise.range(0, 1);
        for (int n = 0; n < static_cast<int>(out.size()); ++n)
            out[n] += amp[k] * sine(phase + hz * seconds_at(n));
    }
}

// 1 + a periodic wobble made of whole-cycle sines: rates in hertz, depth the sum of weights.
void modulate(Samples& out, std::span<const double> rates, float depth, Noise& noise) {
    std::vector<double> phases;
    for (std::size_t i = 0; i < rates.size(); ++i) phases.push_back(noise.range(0, 1));
    // The depth is shared out, so a depth of 0.12 over three rates is 0.04 each and the factor
    // stays within 0.88 to 1.12.
    const float each = depth / static_cast<float>(std::max<std::size_t>(1, rates.size()));
    for (int n = 0; n < static_cast<int>(out.size()); ++n) {
        float m = 1.0f;
        for (std::size_t i = 0; i < rates.size(); ++i)
            m += each * sine(phases[i] + rates[i] * seconds_at(n));
        out[n] *= m;
    }
}

void mix(Samples& out, const Samples& in, float gain) {
    // The longer buffer is not an error: what has no counterpart in the other is left as it is.
    for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] += gain * in[i];
}

void normalise(Samples& s, float peak) {
    float top = 0;
    for (float x : s) top = std::max(top, std::abs(x));
    // A silent buffer stays silent instead of being divided by 0.
    if (top <= 0) return;
    for (float& x : s) x *= peak / top;
}

// Linear ramps in and out, so a one-shot starts and ends at silence.
void fade_edges(Samples& s, double in_seconds, double out_seconds) {
    const int n = static_cast<int>(s.size());
    // At least one sample is ramped, so the first and last samples become exactly 0 even for a
    // fade of 0 seconds. A ramp longer than the sound is cut to its length.
    const int a = std::min(n, std::max(1, frames_for(in_seconds)));
    const int r = std::min(n, std::max(1, frames_for(out_seconds)));
    for (int i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / a;
    for (int i = 0; i < r; ++i) s[n - 1 - i] *= static_cast<float>(i) / r;
}

// Adds an event into a loop at `start`, wrapping past the end to the beginning.
void add_wrapped(Samples& loop, int start, const Samples& event, float gain) {
    // The loop must not be empty and start must not be negative, or the remainder below fails or
    // gives a bad index.
    const int n = static_cast<int>(loop.size());
    for (int i = 0; i < static_cast<int>(event.size()); ++i)
        loop[(start + i) % n] += gain * event[i];
}

// A tone whose frequency moves from f_start to f_end, decaying with time constant tau.
Samples sweep(double seconds, double f_start, double f_end, double tau) {
    Samples out(frames_for(seconds));
    double phase = 0;
    for (int n = 0; n < static_cast<int>(out.size()); ++n) {
        const double t = seconds_at(n);
        // The glide has its own time constant, 0.3 of the length. For 120 to 50 Hz over 0.3 s, the
        // pitch at 0.09 s is 50 + 70 / e, about 76 Hz.
        const double hz = f_end + (f_start - f_end) * std::exp(-t / (seconds * 0.3));
        out[n] = static_cast<float>(std::exp(-t / tau)) * sine(phase);
        // The phase is summed step by step because the frequency changes; sine(hz * t) would bend
        // the pitch wrongly.
        phase += hz / kRate;
    }
    return out;
}

AudioClipPtr finish(std::string name, Samples s, float peak = 0.8f) {
    normalise(s, peak);
    return AudioClip::create(std::move(name), kSampleRate, std::move(s));
}

// Twelve steps double the frequency: note 69 is 440 Hz and note 57 is 220 Hz.
double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace

AudioClipPtr engine_loop(std::string name, float base_hz, float brightness, std::uint32_t seed) {
    Noise noise(seed);
    // With a loop of one second this rounds to whole hertz, and the harmonics, being multiples,
    // then fit as well.
    const double f0 = loop_hz(base_hz, 1.0);
    const float b = std::clamp(brightness, 0.0f, 1.0f);
    std::vector<float> amp;
    for (int k = 1; k <= 14; ++k) {
        // Even harmonics carry the firing pulse; odd ones give the uneven growl.
        const float fall = std::pow(static_cast<float>(k), -(1.6f - b));
        amp.push_back(fall * (k % 2 == 0 ? 1.0f : 0.6f));
    }
    Samples s(frames_for(1.0), 0.0f);
    add_harmonics(s, f0, amp, noise);
    const std::array<double, 3> wobble{7, 13, 19};
    modulate(s, wobble, 0.12f, noise);

    // Combustion noise pulsing at the firing rate.
    Samples hiss = looped_noise(frames_for(1.0), noise, Biquad::low_pass(1500, 0.7f, kSampleRate));
    for (int n = 0; n < static_cast<int>(hiss.size()); ++n) {
        // The pulse follows f0, which fits the loop, so the shaped noise still joins at the seam.
        // Squaring narrows the peaks and keeps the factor within 0..1.
        const float p = 0.5f + 0.5f * sine(f0 * seconds_at(n));
        hiss[n] *= p * p;
    }
    // The filter and the pulse leave the noise at an unpredictable level; bringing its peak to 1
    // makes the mix gain below mean the same for each seed.
    normalise(hiss, 1.0f);
    mix(s, hiss, 0.25f + 0.35f * b);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr engine_idle(std::string name, float base_hz, std::uint32_t seed) {
    Noise noise(seed);
    const double f0 = loop_hz(base_hz, 1.0);
    const std::array<float, 8> amp{1.0f, 0.8f, 0.5f, 0.45f, 0.25f, 0.2f, 0.1f, 0.08f};
    Samples s(frames_for(1.0), 0.0f);
    add_harmonics(s, f0, amp, noise);
    // Whole numbers of cycles in the one-second loop, with no common factor, so the combined throb
    // repeats just once per loop.
    const std::array<double, 3> throb{2, 3, 5};
    modulate(s, throb, 0.45f, noise);
    Samples rumble = looped_noise(frames_for(1.0), noise, Biquad::low_pass(400, 0.7f, kSampleRate));
    normalise(rumble, 1.0f);
    mix(s, rumble, 0.3f);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr skid(std::string name, std::uint32_t seed) {
    Noise noise(seed);
    const double loop = 2.0;
    const int n = frames_for(loop);
    Samples s = looped_noise(n, noise, Biquad::band_pass(1000, 1.5f, kSampleRate));
    normalise(s, 1.0f);
    Samples upper = looped_noise(n, noise, Biquad::band_pass(2500, 3.0f, kSampleRate));
    normalise(upper, 1.0f);
    mix(s, upper, 0.4f);
    Samples squeal(n, 0.0f);
    const std::array<float, 3> amp{1.0f, 0.35f, 0.15f};
    add_harmonics(squeal, loop_hz(1150, loop), amp, noise);
    // Over the 2 s loop these make 3 and 5 whole cycles. Half-hertz rates would break the seam of
    // a one-second loop.
    const std::array<double, 2> waver{1.5, 2.5};
    modulate(squeal, waver, 0.6f, noise);
    mix(s, squeal, 0.5f);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr wind(std::string name, std::uint32_t seed) {
    Noise noise(seed);
    const int n = frames_for(4.0);
    Samples s = looped_noise(n, noise, Biquad::low_pass(600, 0.7f, kSampleRate));
    normalise(s, 1.0f);
    Samples howl = looped_noise(n, noise, Biquad::band_pass(350, 0.8f, kSampleRate));
    normalise(howl, 1.0f);
    mix(s, howl, 0.5f);
    const std::array<double, 3> gusts{0.25, 0.75, 1.25};
    // Applied after the mix, so both layers swell together; the rates make 1, 3 and 5 cycles in
    // the 4 s.
    modulate(s, gusts, 0.5f, noise);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr brake_squeal(std::string name, std::uint32_t seed) {
    Noise noise(seed);
    const double loop = 2.0;
    const int n = frames_for(loop);
    Samples s(n, 0.0f);
    const double f0 = loop_hz(2600, loop);
    const std::array<float, 2> amp{1.0f, 0.3f};
    add_harmonics(s, f0, amp, noise);
    const std::array<double, 1> tremble{6};
    // Done before the grind is mixed in, so the tone trembles over a steady scrape.
    modulate(s, tremble, 0.3f, noise);
    Samples grind = looped_noise(n, noise, Biquad::band_pass(600, 1.0f, kSampleRate));
    normalise(grind, 1.0f);
    mix(s, grind, 0.2f);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr whine(std::string name, float hz, std::uint32_t seed) {
    Noise noise(seed);
    Samples s(frames_for(1.0), 0.0f);
    const std::array<float, 2> amp{1.0f, 0.3f};
    // The second partial is dropped when it would pass the limit in add_harmonics(); a pitch that
    // is itself past it leaves the clip silent.
    add_harmonics(s, loop_hz(hz, 1.0), amp, noise);
    const std::array<double, 1> drift{4};
    modulate(s, drift, 0.1f, noise);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr crash(std::string name, std::uint32_t seed) {
    Noise noise(seed);
    const double length = 1.2;
    const int n = frames_for(length);
    Samples s = sweep(length, 95, 45, 0.08);
    Samples crunch = filtered_noise(n, noise, Biquad::low_pass(3000, 0.7f, kSampleRate));
    normalise(crunch, 1.0f);
    // A few sub-bursts in the first third: debris landing.
    std::array<double, 4> bursts{};
    for (double& b : bursts) b = noise.range(0.0f, 0.35f);
    for (int i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // The main hit decays from 1, and each burst adds a step of 0.5 that dies within some 50
        // ms. A burst at 0.1 s lifts the envelope there from about 0.61 to 1.11.
        double env = std::exp(-t / 0.2);
        for (double b : bursts)
            if (t >= b) env += 0.5 * std::exp(-(t - b) / 0.05);
        crunch[i] *= static_cast<float>(env);
    }
    mix(s, crunch, 0.8f);
    for (int k = 0; k < 3; ++k) {
        const double hz = noise.range(400, 2500);
        const double phase = noise.range(0, 1);
        for (int i = 0; i < n; ++i) {
            const double t = seconds_at(i);
            // These rings still have about 3% of their level at 1.2 s, so the fade below is needed
            // to end without a click.
            s[i] += 0.15f * static_cast<float>(std::exp(-t / 0.35)) * sine(phase + hz * t);
        }
    }
    fade_edges(s, 0.003, 0.08);
    return finish(std::move(name), std::move(s), 0.9f);
}

AudioClipPtr click(std::string name, float hz) {
    const int n = frames_for(0.03);
    Samples s(n);
    for (int i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // No noise is used, so the same pitch gives the same samples. By 30 ms the decay is down
        // to under 1%.
        s[i] = static_cast<float>(std::exp(-t / 0.006)) * sine(hz * t);
    }
    fade_edges(s, 0.0005, 0.005);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr engine_start(std::string name, std::uint32_t seed) {
    Noise noise(seed);
    const double length = 1.2;
    const int n = frames_for(length);
    Samples s(n, 0.0f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // Cranking at 8 strokes a second, then the engine catches at 0.7 s and revs up.
        const bool caught = t >= 0.7;
        // The pitch jumps from 22 to 45 Hz at the catch and climbs to about 75 Hz by the end. The
        // phase runs on across the jump, and the level restarts from 0 there and is full at 0.8 s.
        const double hz = caught ? 45 + 60 * (t - 0.7) : 22;
        const double crank = 0.5 + 0.5 * sine(8 * t);
        const double amp = caught ? std::min(1.0, (t - 0.7) / 0.1) : 0.35 * crank;
        float v = 0;
        // Six partials at 1/k on a shared phase give a saw-like buzz, and they stay locked
        // together while the pitch moves.
        for (int k = 1; k <= 6; ++k) v += sine(phase * k) / static_cast<float>(k);
        s[i] = static_cast<float>(amp) * v;
        phase += hz / kRate;
    }
    Samples hiss = filtered_noise(n, noise, Biquad::low_pass(1200, 0.7f, kSampleRate));
    normalise(hiss, 1.0f);
    mix(s, hiss, 0.1f);
    fade_edges(s, 0.005, 0.12);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr puff(std::string name, float centre_hz, std::uint32_t seed) {
    Noise noise(seed);
    const int n = frames_for(0.4);
    Samples s = filtered_noise(n, noise, Biquad::band_pass(centre_hz, 1.0f, kSampleRate));
    for (int i = 0; i < n; ++i) {
        const double t = seconds_at(i);
        // A 10 ms rise times a decay with a 0.1 s time constant: the level peaks at about 0.9 at
        // 10 ms.
        s[i] *= static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t / 0.1));
    }
    fade_edges(s, 0.002, 0.05);
    return finish(std::move(name), std::move(s));
}

AudioClipPtr music_loop(std::string name, std::uint32_t seed) {
    Noise noise(seed);
    constexpr double kBeat = 0.5;
    constexpr int kBars = 4;
    // Four bars of four half-second beats make 8 s. Notes here need not fit the loop in whole
    // cycles, since each event fades out and its tail wraps round to the start.
    Samples s(frames_for(kBeat * 4 * kBars), 0.0f);
    // A minor, F, C, G: one chord a bar, roots for the bass.
    const std::array<std::array<int, 3>, kBars> chords{
        {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
    const std::array<int, kBars> roots{45, 41, 48, 43};

    for (int bar = 0; bar < kBars; ++bar) {
        const int bar_start = frames_for(bar * 4 * kBeat);
        for (int note : chords[bar]) {
            // Pad: a soft saw of three partials, swelling in and out over the bar.
            Samples pad(frames_for(4 * kBeat + 0.4), 0.0f);
            const double hz = midi_hz(note);
            for (int i = 0; i < static_cast<int>(pad.size()); ++i) {
                const double t = seconds_at(i);
                const float v = sine(hz * t) + 0.5f * sine(2 * hz * t) + 0.25f * sine(3 * hz * t);
                pad[i] = static_cast<float>(std::min(1.0, t / 0.3)) * v;
            }
            fade_edges(pad, 0.0, 0.5);
            add_wrapped(s, bar_start, pad, 0.08f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const int at = bar_start + frames_for(beat * kBeat);
            Samples kick = sweep(0.3, 120, 50, 0.12);
            fade_edges(kick, 0.002, 0.02);
            add_wrapped(s, at, kick, 0.5f);

            Samples bass(frames_for(0.45), 0.0f);
            // Even beats play the root itself and odd beats the octave above: for root 45 that is
            // 110 Hz, then 220 Hz.
            const double hz = midi_hz(roots[bar] - (beat % 2 == 1 ? 0 : 12) + 12);
            for (int i = 0; i < static_cast<int>(bass.size()); ++i) {
                const double t = seconds_at(i);
                bass[i] = static_cast<float>(std::exp(-t / 0.25)) *
                          (sine(hz * t) + 0.3f * sine(2 * hz * t));
            }
            fade_edges(bass, 0.003, 0.03);
            add_wrapped(s, at, bass, 0.3f);

            // Fresh noise for each hat, so no two need be alike. The seed affects nothing else in
            // this clip.
            Samples hat =
                filtered_noise(frames_for(0.08), noise, Biquad::high_pass(6000, 0.7f, kSampleRate));
            for (int i = 0; i < static_cast<int>(hat.size()); ++i)
                hat[i] *= static_cast<float>(std::exp(-seconds_at(i) / 0.03));
            fade_edges(hat, 0.001, 0.01);
            // Half a beat later, 0.25 s, which puts the hat between the kicks.
            add_wrapped(s, at + frames_for(kBeat / 2), hat, 0.25f);
        }
    }
    return finish(std::move(name), std::move(s), 0.7f);
}

}  // namespace engine::clip_synth
