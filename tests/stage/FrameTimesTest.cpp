#include "platform/stage/FrameTimes.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

struct Case {
    const char* label;
    std::vector<double> framesMs;
    double percentile99;
};

class FrameTimesTest : public ::testing::TestWithParam<Case> {};

// The rank taken is n * 99 / 100 + 1 of n, rounded up to the next 10 microseconds.
TEST_P(FrameTimesTest, ReportsTheFrameAtTheNinetyNinthPercentileRank) {
    FrameTimes times;
    for (double ms : GetParam().framesMs) {
        times.add(ms);
    }
    EXPECT_EQ(times.count(), GetParam().framesMs.size());
    EXPECT_NEAR(times.percentile99(), GetParam().percentile99, 1e-9);
}

std::vector<double> hundredFramesWithOneSlow() {
    std::vector<double> frames(99, 0.05);
    frames.push_back(7.0);
    return frames;
}

std::vector<double> twoHundredFramesWithTwoSlow() {
    std::vector<double> frames(198, 0.031);
    frames.push_back(3.003);
    frames.push_back(4.0);
    return frames;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimesTest,
    ::testing::Values(Case{"noFrames", {}, 0.0}, Case{"oneFrame", {0.5}, 0.5},
                      Case{"oneFrameBetweenSteps", {0.094}, 0.094},
                      Case{"hundredFramesOneSlow", hundredFramesWithOneSlow(), 7.0},
                      Case{"twoHundredFramesTwoSlow", twoHundredFramesWithTwoSlow(), 3.01},
                      // Past the histogram's top the slowest frame itself is reported.
                      Case{"pastTheTop", {250.0}, 250.0},
                      Case{"twoPastTheTop", {150.0, 320.0}, 320.0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

// A long run costs no more than a short one: the record is a fixed histogram.
TEST(FrameTimesCountTest, MillionsOfFramesStillGiveTheRightRank) {
    FrameTimes times;
    for (int i = 0; i < 3'000'000; ++i) {
        times.add(i % 100 == 0 ? 2.0 : 0.02);
    }
    EXPECT_EQ(times.count(), 3'000'000u);
    EXPECT_NEAR(times.percentile99(), 2.0, 1e-9);
}

// The median and the slowest frame come from the same record.
TEST(FrameTimesCountTest, MedianAndSlowestOfAMixedRun) {
    FrameTimes times;
    for (int i = 0; i < 1000; ++i) {
        times.add(i < 600 ? 1.0 : 5.0);
    }
    times.add(40.0);
    EXPECT_NEAR(times.percentile(50), 1.0, 1e-9);
    EXPECT_NEAR(times.percentile(90), 5.0, 1e-9);
    EXPECT_NEAR(times.slowest(), 40.0, 1e-9);
}

} // namespace
} // namespace stage
