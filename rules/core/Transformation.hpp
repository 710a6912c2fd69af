#pragma once

namespace engine_kiro::core {

/// Where and how a card is drawn on screen, independent of the node tree: world rotation in
/// degrees, world scale, world position.
struct Transformation {
    float rotation = 0.0f;
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(Transformation const&, Transformation const&) = default;
};

} // namespace engine_kiro::core
