/*
 * Measures a search subtree by recursion through the virtual child accessors, without changing any
 * node.
 */
#include "search/NodeBase.hpp"

#include <algorithm>

namespace mcts_kiro::detail {

unsigned NodeBase::getTotalChildrenCount() const {
    // Counts this node itself: a leaf gives 1, a parent of two leaves 3.
    unsigned total = 1;
    for (unsigned i = 0; i < getChildrenCount(); ++i) {
        total += getChild(i)->getTotalChildrenCount();
    }
    return total;
}

unsigned NodeBase::getMaxChildrenCount() const {
    unsigned most = getChildrenCount();
    for (unsigned i = 0; i < getChildrenCount(); ++i) {
        most = std::max(most, getChild(i)->getMaxChildrenCount());
    }
    return most;
}

} // namespace mcts_kiro::detail
