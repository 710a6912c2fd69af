#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace stage {

/// Frame times as a histogram of 10 microsecond steps up to 100 ms, so a run of any length holds
/// the same memory: keeping every sample grew by megabytes over a few dozen games.
class FrameTimes {
  public:
    static constexpr double kStepMs = 0.01;
    static constexpr std::size_t kSteps = 10000;

    void add(double ms) {
        // The small allowance keeps a time on a step boundary (3.0 ms) from landing one step up.
        double const step = std::max(0.0, std::ceil(ms / kStepMs - 1e-9));
        std::size_t const index = step >= double(kSteps) ? kSteps : std::size_t(step);
        ++counts_[index];
        ++total_;
        slowestMs_ = std::max(slowestMs_, ms);
    }

    std::uint64_t count() const { return total_; }

    /// The step bound of the frame at rank n * percent / 100 + 1 of n in ascending order (the
    /// slowest frame when that lies past 100 ms); 0 without frames.
    double percentile(unsigned percent) const {
        if (total_ == 0) {
            return 0.0;
        }
        std::uint64_t const wanted = std::min(total_, total_ * std::min(percent, 100u) / 100 + 1);
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < kSteps; ++i) {
            seen += counts_[i];
            if (seen >= wanted) {
                return std::min(double(i) * kStepMs, slowestMs_);
            }
        }
        return slowestMs_;
    }

    double percentile99() const { return percentile(99); }

    double slowest() const { return slowestMs_; }

  private:
    /// The last bucket takes every frame past the top step.
    std::array<std::uint64_t, kSteps + 1> counts_{};
    std::uint64_t total_ = 0;
    double slowestMs_ = 0.0;
};

} // namespace stage
