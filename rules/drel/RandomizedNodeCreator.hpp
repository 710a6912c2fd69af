#pragma once

#include "rules/drel/State.hpp"
#include "search/Node.hpp"
#include "search/NodeCreator.hpp"

namespace engine_kiro::drel {

using SearchNode = mcts_kiro::Node<State>;

/// Makes the root of one search for the seat to move: the cards that seat cannot see (the draw
/// pile and the hands of the other seats still playing) are dealt anew at random, consistent
/// with what is public. Every fact the public game proves about the hidden hands is kept: a
/// burnt seat's hand was shown and stays as it is; an opponent holding captured cards (up to
/// three) keeps, for each of them, two cards that form a meld with it; no opponent still
/// playing is dealt a hand that would win at once; an opponent that has shown its melds holds
/// no meld in what is left of its hand, nor any card its last lay-off would have laid off
/// (PublicLog). The work is bounded: a few tries per seat, a few whole deals, then a deal card
/// by card over all seats; only a position no deal fits gets one that breaks a fact.
class RandomizedNodeCreator final : public mcts_kiro::NodeCreator<SearchNode> {
  public:
    SearchNode createNode(State const& state) const override;

    /// The re-dealt copy of the position, drawn with this thread's minimal-standard generator.
    /// Every hand and the draw pile keep their sizes; everything public stays where it is.
    static State redeal(State const& state);
};

} // namespace engine_kiro::drel
