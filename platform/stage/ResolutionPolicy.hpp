#pragma once

namespace stage {

/// How the design resolution is fitted into the window.
enum class ResolutionPolicy {
    EXACT_FIT = 0,    // stretch both axes
    NO_BORDER = 1,    // cover the window, cropping one axis
    SHOW_ALL = 2,     // fit the window, with borders on one axis
    FIXED_HEIGHT = 3, // keep the design height, widen or narrow the design width to the window
    FIXED_WIDTH = 4,  // keep the design width, change the design height to the window
};

} // namespace stage
