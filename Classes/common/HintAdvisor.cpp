/*
 * Guards one background move search and hands over its result only for the position it was asked
 * about. A request passes the position to the search and keeps it in asked_ as well. A later poll
 * collects the move and compares asked_ with the position then on the table.
 */
#include "Classes/common/HintAdvisor.hpp"

#include "platform/stage/Log.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/Parameter.hpp"

#include <system_error>

namespace drel {

namespace rules = engine_kiro::drel;

HintAdvisor::Work HintAdvisor::strongestSearch() {
    return rules::makeLevelSearchFunction(kStrongestLevel, rules::Parameter::forBudget(kBudget));
}

HintAdvisor::HintAdvisor(Work work)
    : search_(std::make_unique<engine_kiro::core::GenericAi<rules::State>>(std::move(work))) {}

HintAdvisor::~HintAdvisor() = default;

bool HintAdvisor::request(const rules::State& state, unsigned seat) {
    if (isThinking() || state.isOver() || state.getNextPlayerIndex() != static_cast<int>(seat)) {
        return false;
    }
    try {
        search_->computeMove(state);
    } catch (const std::system_error& error) {
        STAGE_LOG_INFO("hint: the search cannot start (%s)", error.what());
        return false;
    }
    // Set only once the search has started, so a refused request leaves asked_ as it was.
    asked_ = state;
    return true;
}

bool HintAdvisor::isThinking() const {
    return search_->isComputing();
}

std::optional<rules::Action> HintAdvisor::poll(const rules::State& current) {
    if (!search_->hasPendingResult() || isThinking()) {
        return std::nullopt;
    }
    std::unique_ptr<rules::Action> move;
    try {
        // Collected before the freshness test, so a stale move is taken out too. A failed search
        // leaves move null and ends as no advice.
        move = search_->getComputedMove();
    } catch (const std::exception& error) {
        STAGE_LOG_INFO("hint: the search failed (%s)", error.what());
    }
    const bool fresh = asked_ && *asked_ == current;
    asked_.reset();
    if (!move || !fresh || !current.offers(*move)) {
        return std::nullopt;
    }
    return *move;
}

void HintAdvisor::forget() {
    asked_.reset();
}

} // namespace drel
