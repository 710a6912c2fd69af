#include "rules/drel/AiFactory.hpp"

namespace engine_kiro::drel {

SearchVote makeSearchVote() {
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
    return builder;
}

std::function<Action(State)> makeSearchFunction(Parameter const& parameter) {
    return [parameter](State state) {
        return makeTreeBuilder(parameter).computeActions(state, parameter.logger);
    };
}

core::GenericAi<State> createAi(Parameter const& parameter) {
    return core::GenericAi<State>(makeSearchFunction(parameter));
}

} // namespace engine_kiro::drel
