#pragma once

#include <functional>

namespace desktop {

/// The window as the plugins see it: its drawable size in pixels and the factor from
/// density-independent pixels (window points) to pixels.
struct ScreenFacts {
    int widthPixels = 960;
    int heightPixels = 640;
    float scale = 1.0f;
};

using ScreenFactsSource = std::function<ScreenFacts()>;

} // namespace desktop
