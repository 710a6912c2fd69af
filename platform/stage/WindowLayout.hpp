#pragma once

#include "platform/stage/Size.hpp"

namespace stage {

class Node;

/// A node that lays itself out from the window's design size. When the window changes size the
/// director tells every such node of the running scene, children before their parents (the order
/// in which a layout reports its nodes loaded), so that a resized window shows what a fresh start
/// at that size would show. Main thread.
class WindowLayout {
  public:
    virtual ~WindowLayout() = default;
    virtual void layoutForWindow(const Size& win) = 0;
};

/// Tells `root` and every node below it that implements WindowLayout, children first.
void relayoutForWindow(Node* root, const Size& win);

} // namespace stage
