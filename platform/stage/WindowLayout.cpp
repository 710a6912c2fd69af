#include "platform/stage/WindowLayout.hpp"

#include "platform/stage/Node.hpp"
#include "platform/stage/RefPtr.hpp"

#include <vector>

namespace stage {

void relayoutForWindow(Node* root, const Size& win) {
    if (root == nullptr) {
        return;
    }
    RefPtr<Node> keep(root);
    // A copy: a node laying itself out may add or remove children.
    std::vector<RefPtr<Node>> children;
    for (Node* child : root->getChildren()) {
        children.emplace_back(child);
    }
    for (const RefPtr<Node>& child : children) {
        relayoutForWindow(child.get(), win);
    }
    if (auto* layout = dynamic_cast<WindowLayout*>(root)) {
        layout->layoutForWindow(win);
    }
}

} // namespace stage
