#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace engine_kiro::core {

namespace detail {

class GenericAiProtocol {
  public:
    virtual ~GenericAiProtocol() = default;
    virtual bool isComputing() const = 0;
};

/// Microseconds of the system wall clock.
inline std::int64_t systemClockMicroseconds() {
    auto const now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

} // namespace detail

/// One move search run on a worker thread. The work function sees only its own copy of the
/// state; the result comes back through a future that the main thread polls. Destroying a
/// GenericAi whose search still runs waits for that search.
template <class State> class GenericAi : public detail::GenericAiProtocol {
  public:
    using Action = typename State::Action;
    using WorkFunction = std::function<Action(State)>;
    /// Microseconds; the system wall clock unless a test gives its own.
    using Clock = std::function<std::int64_t()>;

    explicit GenericAi(WorkFunction work, Clock clock = detail::systemClockMicroseconds)
        : work_(std::move(work)), clock_(std::move(clock)) {}

    /// Starts a search of a copy of the state, unless one is still running: then the request is
    /// ignored and the running search is left alone. Throws std::system_error when no thread
    /// can be made.
    void computeMove(State const& state) {
        if (isComputing()) {
            return;
        }
        startTime_ = clock_();
        pending_ = std::make_unique<std::future<Action>>(
            std::async(std::launch::async, work_, State(state)));
    }

    bool isComputing() const override {
        return pending_ && pending_->valid() &&
               pending_->wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }

    /// The move once the search has finished (the pending result is then released), or null
    /// while it runs. Rethrows what the search threw.
    std::unique_ptr<Action> getComputedMove() {
        if (!pending_ || !pending_->valid() || isComputing()) {
            return nullptr;
        }
        auto finished = std::move(pending_);
        return std::make_unique<Action>(finished->get());
    }

    bool hasPendingResult() const { return pending_ != nullptr; }
    std::int64_t getStartTime() const { return startTime_; }
    /// Whole milliseconds since the search started, truncated.
    std::int64_t getElapsedMilliseconds() const { return (clock_() - startTime_) / 1000; }

  private:
    std::int64_t startTime_ = 0;
    WorkFunction work_;
    Clock clock_;
    std::unique_ptr<std::future<Action>> pending_;
};

} // namespace engine_kiro::core
