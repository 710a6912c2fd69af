#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mcts_kiro::parallel {

/// The vote over the moves proposed by many searches: the most frequent move wins.
template <class ActionT> class MajorSelection {
  public:
    using Hash = std::function<std::size_t(ActionT const&)>;
    using Equal = std::function<bool(ActionT const&, ActionT const&)>;

    MajorSelection(Hash hash, Equal equal) : hash_(std::move(hash)), equal_(std::move(equal)) {}

    /// The first entry of the list that equals the most frequent move. An empty list gives a
    /// default move.
    ActionT choose(std::vector<ActionT> const& actions) const {
        if (actions.empty()) {
            return ActionT{};
        }
        std::unordered_map<ActionT, unsigned, Hash, Equal> counts(actions.size(), hash_, equal_);
        for (ActionT const& action : actions) {
            ++counts[action];
        }
        auto best = counts.begin();
        for (auto entry = counts.begin(); entry != counts.end(); ++entry) {
            if (entry->second > best->second) {
                best = entry;
            }
        }
        for (ActionT const& action : actions) {
            if (equal_(action, best->first)) {
                return action;
            }
        }
        return best->first;
    }

  private:
    Hash hash_;
    Equal equal_;
};

} // namespace mcts_kiro::parallel
