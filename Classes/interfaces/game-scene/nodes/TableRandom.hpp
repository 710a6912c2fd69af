#pragma once

#include "platform/stage/RandomHelper.hpp"

namespace drel {

/// A uniform integer from 0 to 100 inclusive, from the engine's generator (seeded by --seed).
inline int tableRandomPercent() {
    return stage::RandomHelper::randomInt(0, 100);
}

} // namespace drel
