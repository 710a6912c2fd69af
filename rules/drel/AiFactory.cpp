/*
 * Builds the function that picks a computer seat's move, from a search parameter and a difficulty
 * level. The level's style selects one of three players: the parallel tree search, the
 * rule-of-thumb player or the strong search. The tree search sets up a builder for each call,
 * collects proposed moves, drops null ones and lets the vote choose. GenericAi then wraps the
 * chosen function. The returned closures hold their own copies of what they need, so they may
 * outlive the caller's arguments.
 */
#include "rules/drel/AiFactory.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/ai/RuleOfThumbPlayer.hpp"
#include "rules/drel/ai/SeatView.hpp"
#include "rules/drel/ai/StrongLevel.hpp"

#include <algorithm>
#include <vector>

namespace engine_kiro::drel {

SearchVote makeSearchVote() {
    // The cast may narrow the hash where size_t is 32 bits; equality still compares all 64, so
    // moves that merely collide are not counted as one.
    return SearchVote([](Action const& action) { return static_cast<std::size_t>(action.hash()); },
                      [](Action const& a, Action const& b) { return a.hash() == b.hash(); });
}

SearchTreeBuilder makeTreeBuilder(Parameter const& parameter) {
    SearchTreeBuilder builder = mcts_kiro::make_tree_builder(
        makeSearchVote(), RandomizedNodeCreator(), SearchSelection(2.0f), SearchBackpropagation(),
        SearchFinalSelection());
    builder.setTime(parameter.time);
    builder.setIterationCount(parameter.iterationCount);
    builder.setThreadCount(parameter.threadCount);
    builder.setTreeCount(parameter.treeCount);
    builder.setIterationFloor(parameter.iterationFloor);
    return builder;
}

std::function<Action(State)> makeSearchFunction(Parameter const& parameter) {
    return [parameter](State state) {
        SearchTreeBuilder const builder = makeTreeBuilder(parameter);
        std::vector<Action> proposed = builder.proposeActions(state, parameter.logger);
        // A search whose invented position turned out to be over has no move to offer; its
        // null proposal must not be voted for while real moves are on the table.
        auto const isNull = [](Action const& action) {
            return action.getType() == Action::Type::Null;
        };
        // With only null proposals, or none at all, all_of is true and the list reaches the vote
        // unchanged. {Null, Draw, Draw} becomes {Draw, Draw}, while {Null, Null} stays.
        if (!std::all_of(proposed.begin(), proposed.end(), isNull)) {
            std::erase_if(proposed, isNull);
        }
        return builder.getParallelPolicy().choose(proposed);
    };
}

core::GenericAi<State> createAi(Parameter const& parameter) {
    return core::GenericAi<State>(makeSearchFunction(parameter));
}

std::function<Action(State)> makeLevelSearchFunction(unsigned level, Parameter const& parameter,
                                                     std::uint32_t iterationsPerTree) {
    // Levels past the table are clamped: level 9 gets the entry of level 5, so it plays Strong.
    AiLevel const& plan = AiDifficulty::level(level);
    switch (plan.style) {
    case AiStyle::RuleOfThumb: {
        ai::RuleOfThumbPlayer const player({plan.mistakeRate, plan.missedCaptureRate});
        return [player](State state) {
            return player.chooseAction(ai::SeatView::of(state),
                                       core::RandomSeed::minimalStandard());
        };
    }
    case AiStyle::Strong: {
        ai::StrongSearch::Settings settings = ai::StrongLevel::settings(level, parameter);
        // Set after the level's settings are filled in, so the caller's count wins.
        settings.iterationsPerTree = iterationsPerTree;
        ai::StrongSearch const search(settings);
        // The game is reduced to the seat's view before anything else looks at it.
        return [search](State state) { return search.chooseAction(ai::SeatView::of(state)); };
    }
    case AiStyle::Plain:
        break;
    }
    Parameter plain = parameter;
    // The plan's floor replaces the one in the parameter, 300 for level 0; the search time still
    // comes from the parameter.
    plain.iterationFloor = plan.floor;
    if (iterationsPerTree > 0) {
        // A time this large lets the iteration count, not the clock, end the search.
        plain.time = 3600000;
        plain.iterationCount = iterationsPerTree;
    }
    return makeSearchFunction(plain);
}

AiMaker makeAiMaker(unsigned level, std::uint32_t iterationsPerTree) {
    return [level, iterationsPerTree](Parameter const& parameter) {
        return std::make_unique<core::GenericAi<State>>(
            makeLevelSearchFunction(level, parameter, iterationsPerTree));
    };
}

} // namespace engine_kiro::drel
