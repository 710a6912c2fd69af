#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace desktop {

/// Pitch shifting by resampling: a copy of 16-bit interleaved samples played at `pitch` times the
/// speed (so 2.0 is an octave up and half as long). Effects are cached per pitch step, so nearby
/// pitches share one copy.
class PitchResampler {
  public:
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;
    static constexpr int kStepsPerUnit = 50;

    /// The cache key of a pitch: the pitch clamped and rounded to the nearest step.
    static int pitchStep(float pitch);
    static float pitchOfStep(int step);

    /// Linear interpolation between neighbouring frames; channels stay interleaved.
    static std::vector<std::int16_t> resample(const std::int16_t* samples, std::size_t frames,
                                              int channels, float pitch);
};

} // namespace desktop
