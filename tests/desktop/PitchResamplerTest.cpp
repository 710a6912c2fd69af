/*
 * Checks PitchResampler on small buffers whose results can be worked out by hand. Resampling reads
 * the source at a rate equal to the pitch, so a higher pitch gives fewer frames and a lower one
 * more. The step tests cover the whole number to which a pitch is reduced.
 */
#include "platform/desktop/PitchResampler.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace desktop {
namespace {

TEST(PitchResamplerTest, OctaveUpHalvesTheLengthAndKeepsChannelsApart) {
    // Stereo ramp: left counts up, right counts down.
    std::vector<std::int16_t> stereo;
    for (int i = 0; i < 100; ++i) {
        stereo.push_back(static_cast<std::int16_t>(i * 10));
        stereo.push_back(static_cast<std::int16_t>(-i * 10));
    }
    // The count is in frames, not samples: 100 stereo frames are 200 values. At pitch 2 there
    // remain 50 frames, which is 100 values.
    auto out = PitchResampler::resample(stereo.data(), 100, 2, 2.0f);
    ASSERT_EQ(out.size(), 100u);
    for (std::size_t frame = 0; frame < 50; ++frame) {
        // Output frame n comes from source frame 2n: frame 3 reads frame 6, so left is 60 and
        // right is -60. Mixed-up channels would show as a wrong sign.
        EXPECT_EQ(out[frame * 2], static_cast<std::int16_t>(frame * 20));
        EXPECT_EQ(out[frame * 2 + 1], static_cast<std::int16_t>(-static_cast<int>(frame) * 20));
    }
}

// At pitch 0.5 the source is read at 0, 0.5, 1 and so on up to 3.5, so 0.5 gives 50, halfway
// between 0 and 100. Position 3.5 has no following frame, so the last value, 300, is held.
TEST(PitchResamplerTest, LowerPitchInterpolatesBetweenFrames) {
    std::vector<std::int16_t> mono = {0, 100, 200, 300};
    auto out = PitchResampler::resample(mono.data(), mono.size(), 1, 0.5f);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
}

// Pitches closer than a step count as equal: 1.004 shares step 50 with 1.0, while 1.02 does not.
// Values outside 0.25 to 4.0 take the step of the nearer limit, and NaN, which has no defined
// conversion to an integer, takes that of normal pitch.
TEST(PitchResamplerTest, PitchStepsClampAndRound) {
    EXPECT_EQ(PitchResampler::pitchStep(1.0f), 50);
    EXPECT_EQ(PitchResampler::pitchStep(1.004f), PitchResampler::pitchStep(1.0f));
    EXPECT_NE(PitchResampler::pitchStep(1.02f), PitchResampler::pitchStep(1.0f));
    EXPECT_EQ(PitchResampler::pitchStep(100.0f), PitchResampler::pitchStep(4.0f));
    EXPECT_EQ(PitchResampler::pitchStep(0.0f), PitchResampler::pitchStep(0.25f));
    EXPECT_EQ(PitchResampler::pitchStep(std::numeric_limits<float>::quiet_NaN()), 50);
}

TEST(PitchResamplerTest, EmptyInputGivesEmptyOutput) {
    EXPECT_TRUE(PitchResampler::resample(nullptr, 0, 2, 1.5f).empty());
}

} // namespace
} // namespace desktop
