/*
 * Works out the coefficients of three second-order filters from a frequency, a Q and a sample
 * rate, and runs blocks of samples through them. A filter carries its memory from call to call, so
 * use a fresh or reset one for unrelated sound.
 */
#include "engine/audio/biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct Corner {
    double cos_w;
    double alpha;
};

Corner corner(float hz, float q, int sample_rate) {
    const double nyquist = 0.5 * std::max(1, sample_rate);
    // At 0 or the Nyquist frequency alpha would be 0 and the filter would ring without decay. At
    // 48000 Hz the cap is 23520 Hz.
    const double f = std::clamp(static_cast<double>(hz), 1.0, nyquist * 0.98);
    const double w = 2.0 * std::numbers::pi * f / std::max(1, sample_rate);
    return {std::cos(w), std::sin(w) / (2.0 * std::max(0.1, static_cast<double>(q)))};
}

}  // namespace

// Dividing by a0 once here spares process() a division per sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::high_pass(float cutoff_hz, float resonance, int sample_rate) {
    const Corner c = corner(cutoff_hz, resonance, sample_rate);
    const double k = 1.0 + c.cos_w;
    return Biquad(k / 2, -k, k / 2, 1 + c.alpha, -2 * c.cos_w, 1 - c.alpha);
}

Biquad Biquad::low_pass(float cutoff_hz, float resonance, int sample_rate) {
    const Corner c = corner(cutoff_hz, resonance, sample_rate);
    const double k = 1.0 - c.cos_w;
    return Biquad(k / 2, k, k / 2, 1 + c.alpha, -2 * c.cos_w, 1 - c.alpha);
}

Biquad Biquad::band_pass(float centre_hz, float q, int sample_rate) {
    const Corner c = corner(centre_hz, q, sample_rate);
    return Biquad(c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cos_w, 1 - c.alpha);
}

// Starts from whatever memory the filter holds; apply_looping() depends on this.
std::vector<float> Biquad::apply(std::span<const float> samples) {
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [this](float x) { return process(x); });
    return out;
}

std::vector<float> Biquad::apply_looping(std::span<const float> samples) {
    // A short loop is run through as often as it takes for the filter's memory to settle.
    const std::size_t warm = 8192;
    // A loop of 3000 samples is run three times, one of 8192 or more once. The empty check
    // prevents an endless loop, as done would never grow.
    for (std::size_t done = 0; done < warm && !samples.empty(); done += samples.size())
        for (float x : samples) process(x);
    return apply(samples);
}

}  // namespace engine
