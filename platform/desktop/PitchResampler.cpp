/*
 * Resamples interleaved audio to a new pitch by stepping through the source at a fractional rate
 * and blending the two nearest frames. Pitches are first snapped to steps, which also serve as
 * cache keys.
 */
#include "platform/desktop/PitchResampler.hpp"

#include <algorithm>
#include <cmath>

namespace desktop {

int PitchResampler::pitchStep(float pitch) {
    // NaN would pass through std::clamp and leave lround without a defined result.
    if (!std::isfinite(pitch)) {
        pitch = 1.0f;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    return static_cast<int>(std::lround(pitch * kStepsPerUnit));
}

float PitchResampler::pitchOfStep(int step) {
    return static_cast<float>(step) / kStepsPerUnit;
}

std::vector<std::int16_t> PitchResampler::resample(const std::int16_t* samples, std::size_t frames,
                                                   int channels, float pitch) {
    std::vector<std::int16_t> out;
    if (samples == nullptr || frames == 0 || channels <= 0) {
        return out;
    }
    // Snapping makes the output depend on the step alone: 1.234 becomes step 62, so 1.24 is used.
    pitch = pitchOfStep(pitchStep(pitch));
    // One frame at pitch 4 would give 0 frames, hence the minimum of 1.
    const auto outFrames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(frames / pitch)));
    out.resize(outFrames * static_cast<std::size_t>(channels));
    const std::size_t last = frames - 1;
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * pitch;
        const auto left = std::min(static_cast<std::size_t>(position), last);
        const std::size_t right = std::min(left + 1, last);
        const double fraction = position - static_cast<double>(left);
        for (int c = 0; c < channels; ++c) {
            const double a = samples[left * channels + c];
            const double b = samples[right * channels + c];
            // The blend stays between a and b, so the rounded value fits 16 bits.
            const double value = a + (b - a) * std::min(fraction, 1.0);
            out[i * channels + c] = static_cast<std::int16_t>(std::lround(value));
        }
    }
    return out;
}

} // namespace desktop
