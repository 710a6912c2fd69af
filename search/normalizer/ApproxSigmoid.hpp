#pragma once

#include <cmath>

namespace mcts_kiro::normalizer {

/// Maps a reward difference onto (0, 1) without an exponential: 0 gives 0.5, and the value
/// exceeds 0.5 exactly when the difference is positive.
struct ApproxSigmoid {
    static float normalize(float difference) {
        return 0.5f * (difference / (1.0f + std::fabs(difference)) + 1.0f);
    }
};

} // namespace mcts_kiro::normalizer
