#pragma once

#include <cstdint>
#include <vector>

namespace stage {

/// A decoded picture: RGBA, straight alpha, first row on top. A picture known only by its size
/// (the headless loader) has no pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool hasPixels() const {
        return !rgba.empty() && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

} // namespace stage
