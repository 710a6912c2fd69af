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

    /// Puts the ring on the node (once).
    static void attach(stage::Node* node);
    /// Takes the ring off the node, if it has one.
    static void detach(stage::Node* node);
    static bool has(const stage::Node* node);
};

} // namespace drel
