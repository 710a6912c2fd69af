#pragma once

#include <ostream>

namespace mcts_kiro {

/// The move interface of the search: a move can be written out for people to read.
class ActionProtocol {
public:
    virtual ~ActionProtocol() = default;
    virtual void dump(std::ostream& out) const = 0;
};

} // namespace mcts_kiro
