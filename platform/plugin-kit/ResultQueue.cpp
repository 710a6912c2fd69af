/*
 * Collects tasks under a mutex and runs them on whichever thread calls drain().
 */
#include "platform/plugin-kit/ResultQueue.hpp"

namespace plugin_kit {

void ResultQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t ResultQueue::drain() {
    std::deque<Task> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets tasks run unlocked, so a task can call post() without
        // deadlocking.
        ready.swap(tasks_);
    }
    for (auto& task : ready) {
        task();
    }
    return ready.size();
}

std::size_t ResultQueue::size() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

std::function<void(ResultQueue::Task)> ResultQueue::poster() {
    // Captures a raw this, so the queue must outlive the returned function.
    return [this](Task task) { post(std::move(task)); };
}

} // namespace plugin_kit
