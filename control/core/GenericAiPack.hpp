#pragma once

#include "control/core/ControllerManager.hpp"
#include "control/core/Scheduler.hpp"
#include "rules/core/AssertionLog.hpp"
#include "rules/core/GenericAi.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine_kiro::core {

/// The searches a controller started. Polled once per scheduler pass on the main thread; each
/// finished move is handed to its callback there, where it may safely touch the game.
template <class State> class GenericAiPack {
  public:
    using Action = typename State::Action;
    using Callback = std::function<void(Action const&)>;
    static constexpr char const* kTaskName = "generic_ai_pack";

    struct Computation {
        bool cancelled = false;
        /// Milliseconds since the search started before the result may be delivered.
        std::int64_t delay = 0;
        Callback callback;
        std::unique_ptr<GenericAi<State>> search;
    };

    GenericAiPack() { schedule(); }
    ~GenericAiPack() {
        *alive_ = false;
        unschedule();
        // Waits here for searches that still run.
        computations_.clear();
    }

    GenericAiPack(GenericAiPack const&) = delete;
    GenericAiPack& operator=(GenericAiPack const&) = delete;

    /// The search must already have been started with computeMove.
    void compute(std::unique_ptr<GenericAi<State>> search, Callback callback,
                 std::chrono::milliseconds delay) {
        if (!search) {
            KIRO_LOG_ASSERTION();
            return;
        }
        // A pack made while another controller's pack still held the task name could not
        // schedule itself; that controller is gone by now, so the poll is taken over here.
        if (!scheduler().isScheduled(kTaskName)) {
            schedule();
        }
        computations_.push_back(
            Computation{false, delay.count(), std::move(callback), std::move(search)});
    }

    void cancelAll() {
        for (auto& computation : computations_) {
            computation.cancelled = true;
        }
    }

    void schedule() {
        owning_ = scheduler().schedule(
            kTaskName, [this](std::chrono::milliseconds) { updateComputation(); },
            std::chrono::milliseconds(0), Scheduler::kRepeatForever);
    }

    /// Withdraws the poll only when this pack holds it, so a pack never stops another's poll.
    void unschedule() {
        if (owning_) {
            scheduler().unschedule(kTaskName);
            owning_ = false;
        }
    }

    void updateComputation() {
        // A callback may end the controller that owns this pack; the walk must then stop
        // without touching the pack again.
        std::shared_ptr<bool const> const alive = alive_;
        for (std::size_t i = computations_.size(); i-- > 0;) {
            if (i >= computations_.size()) {
                continue;
            }
            Computation& computation = computations_[i];
            if (computation.cancelled) {
                remove(i);
                continue;
            }
            if (computation.search->getElapsedMilliseconds() <= computation.delay) {
                continue;
            }
            auto move = computation.search->getComputedMove();
            if (!move) {
                continue;
            }
            // Taken out before the call: the callback may start or cancel computations.
            Callback callback = std::move(computation.callback);
            remove(i);
            callback(*move);
            if (!*alive) {
                return;
            }
        }
    }

    std::vector<Computation> const& getComputations() const { return computations_; }
    std::size_t getPendingCount() const {
        std::size_t count = 0;
        for (auto const& computation : computations_) {
            count += computation.cancelled ? 0 : 1;
        }
        return count;
    }

  private:
    static Scheduler& scheduler() { return *ControllerManager::getInstance().getScheduler(); }

    void remove(std::size_t index) {
        std::swap(computations_[index], computations_.back());
        computations_.pop_back();
    }

    bool owning_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Computation> computations_;
};

} // namespace engine_kiro::core
