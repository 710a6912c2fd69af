#pragma once

#include "rules/core/GenericAi.hpp"
#include "rules/drel/Parameter.hpp"
#include "rules/drel/RandomizedNodeCreator.hpp"
#include "rules/drel/State.hpp"
#include "search/TreeBuilder.hpp"
#include "search/backpropagation/MaximizeRewardDifference.hpp"
#include "search/normalizer/ApproxSigmoid.hpp"
#include "search/parallel/MajorSelection.hpp"
#include "search/selection/SelectMaxChild.hpp"
#include "search/selection/UpperConfidenceBound.hpp"

#include <functional>
#include <memory>

namespace engine_kiro::drel {

using SearchVote = mcts_kiro::parallel::MajorSelection<Action>;
using SearchSelection = mcts_kiro::selection::UpperConfidenceBound<SearchNode>;
using SearchBackpropagation =
    mcts_kiro::backpropagation::MaximizeRewardDifference<SearchNode,
                                                         mcts_kiro::normalizer::ApproxSigmoid>;
using SearchFinalSelection = mcts_kiro::selection::SelectMaxChild<SearchNode>;
using SearchTreeBuilder = mcts_kiro::TreeBuilder<SearchVote, RandomizedNodeCreator, SearchSelection,
                                                 SearchBackpropagation, SearchFinalSelection>;
using SearchTree = SearchTreeBuilder::SearchTree;

/// Two moves vote together exactly when their hashes agree: the same type and the same cards,
/// however a show groups them.
SearchVote makeSearchVote();
/// The determinized parallel search of a computer move, set up from the parameter.
SearchTreeBuilder makeTreeBuilder(Parameter const& parameter);
/// The work function of a computer move: searches a copy of the position and returns the move
/// for the seat to act. Runs on whatever thread calls it.
std::function<Action(State)> makeSearchFunction(Parameter const& parameter);
/// The same search, run in the background.
core::GenericAi<State> createAi(Parameter const& parameter);

/// The work function of a computer move at a difficulty level, as AiDifficulty plans it: the
/// search above, the rule-of-thumb player or the stronger search; the last two are handed only
/// what the seat to act may see. With `iterationsPerTree` not 0 the searches stop by that count
/// instead of the clock, so tests and tools replay exactly.
std::function<Action(State)> makeLevelSearchFunction(unsigned level, Parameter const& parameter,
                                                     std::uint32_t iterationsPerTree = 0);
/// Makes the background search of one move from its parameter, as the controller asks for it.
using AiMaker = std::function<std::unique_ptr<core::GenericAi<State>>(Parameter const&)>;
/// The searches of a difficulty level, for the controller of a table played at that level.
AiMaker makeAiMaker(unsigned level, std::uint32_t iterationsPerTree = 0);

} // namespace engine_kiro::drel
