#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace plugin_kit {

/// A thread-safe queue of deliveries for hosts that run results on one thread: give poster() to
/// PluginProtocol::setResultListener and call drain() from that thread.
class ResultQueue {
  public:
    using Task = std::function<void()>;

    void post(Task task);
    /// Runs every task queued so far, in order; tasks posted while draining wait for the next call.
    std::size_t drain();
    std::size_t size() const;
    std::function<void(Task)> poster();

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
};

} // namespace plugin_kit
