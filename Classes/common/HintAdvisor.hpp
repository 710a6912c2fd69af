#pragma once

#include "rules/core/GenericAi.hpp"
#include "rules/drel/Action.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/State.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace drel {

/// The computer's advice on the human's turn: the strongest search the settings offer runs on a
/// worker thread over what the human's seat may see, and the main thread polls for the move it
/// would make. The advice is never played here; the table shows it. One request at a time: a
/// second one while the search runs does nothing.
class HintAdvisor {
  public:
    using Work = std::function<engine_kiro::drel::Action(engine_kiro::drel::State)>;

    /// The highest difficulty the settings dialog offers.
    static constexpr unsigned kStrongestLevel = engine_kiro::drel::AiDifficulty::kHighestSetting;
    /// The search's own budget, the strongest level's: more time was measured to buy nothing.
    static constexpr std::chrono::milliseconds kBudget{500};

    /// The search of the strongest level with the hint's budget.
    static Work strongestSearch();

    explicit HintAdvisor(Work work = strongestSearch());
    /// Waits for a search still running (at most its budget).
    ~HintAdvisor();

    /// Starts the search of this position for the seat. False, and nothing starts, while a search
    /// runs, when the game is over, when it is not the seat's turn, or when no thread can be made.
    bool request(const engine_kiro::drel::State& state, unsigned seat);
    bool isThinking() const;
    /// A request is out whose advice has not been polled yet.
    bool isAsked() const { return asked_.has_value(); }
    /// The advised move once the search is done, if the position is still the one asked about
    /// (a move made meanwhile makes the advice stale; it is dropped). Nothing while it runs.
    std::optional<engine_kiro::drel::Action> poll(const engine_kiro::drel::State& current);
    /// Drops the advice being computed: a later poll answers nothing for it.
    void forget();

  private:
    std::unique_ptr<engine_kiro::core::GenericAi<engine_kiro::drel::State>> search_;
    std::optional<engine_kiro::drel::State> asked_;
};

} // namespace drel
