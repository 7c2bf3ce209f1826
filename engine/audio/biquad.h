#pragma once
// A second-order IIR filter (direct form I) with the usual high-pass, low-pass and band-pass
// designs. Used to render filtered copies of clips and to shape synthesised noise.

#include <span>
#include <vector>

namespace engine {

class Biquad {
public:
    /// Passes everything above `cutoff_hz`; `resonance` is the Q of the corner (0.707 is flat,
    /// 10 rings with a +20 dB peak at the cut-off). The cut-off is kept below the Nyquist
    /// frequency and Q at 0.1 or more.
    static Biquad high_pass(float cutoff_hz, float resonance, int sample_rate);
    /// Passes everything below `cutoff_hz`.
    static Biquad low_pass(float cutoff_hz, float resonance, int sample_rate);
    /// Passes a band around `centre_hz` with unit gain at the centre.
    static Biquad band_pass(float centre_hz, float q, int sample_rate);

    /// Filters one sample.
    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }
    /// Clears the filter's memory.
    void reset() { x1_ = x2_ = y1_ = y2_ = 0; }

    /// Filters `samples` from a silent start.
    std::vector<float> apply(std::span<const float> samples);
    /// Filters a loop: the filter first runs once through the loop, so the output starts in the
    /// state the loop ends in and its seam joins without a click.
    std::vector<float> apply_looping(std::span<const float> samples);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine
