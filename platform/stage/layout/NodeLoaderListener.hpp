#pragma once

namespace stage {

class Node;
class NodeLoader;

/// Told when the node (a node of the layout, or the reader's owner) has been read completely:
/// its children are built and its members bound.
class NodeLoaderListener {
  public:
    virtual ~NodeLoaderListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

} // namespace stage
