#pragma once

#include "rules/drel/Action.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine_kiro::drel::ai {

/// No node: the index of a missing parent, child or sibling.
inline constexpr std::uint32_t kNoNode = 0xffffffffu;

/// What every node of a flat tree holds: its move, where it hangs, and what it scored.
struct FlatNode {
    Action action;
    std::uint32_t parent = kNoNode;
    std::uint32_t firstChild = kNoNode;
    std::uint32_t visits = 0;
    float reward = 0.0f;
    std::uint8_t player = 0; // the seat that made the move into the node
};

/// The nodes of one search tree in a flat list that is kept from search to search and addressed
/// by index, so once it has grown to the size of a tree, searching allocates nothing; and the
/// count of the last search's iterations.
template <class Node> class NodeArena {
  public:
    std::uint32_t getIterationCount() const { return iterations_; }
    std::size_t getNodeCount() const { return nodes_.size(); }

  protected:
    static constexpr std::uint32_t kNone = kNoNode;

    std::vector<Node> nodes_;
    std::uint32_t iterations_ = 0;
};

} // namespace engine_kiro::drel::ai
