#pragma once

namespace stage {
class Node;
}

namespace drel {

/// The keyboard's focus shown on a card or a button: a gold frame drawn with the engine's draw
/// node over the node's content, as its child, so it moves and scales with it.
class FocusRing {
  public:
    static constexpr const char* kName = "keyboard-focus-ring";
    static constexpr int kZOrder = 1000;

    /// Puts the ring on the node (once); round its left `width` only when that is narrower than
    /// the node (a card of a fan, half covered by its neighbour).
    static void attach(stage::Node* node, float width = 0.0f);
    /// Takes the ring off the node, if it has one.
    static void detach(stage::Node* node);
    static bool has(const stage::Node* node);
};

} // namespace drel
