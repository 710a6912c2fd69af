/*
 * Runs named callbacks after a delay and for a limited number of calls, driven by whoever calls
 * process with the elapsed time. While a pass walks the task map, new tasks and removals are only
 * noted in two pending collections, and the next pass merges them through flush before its own
 * walk.
 */
#include "rules/core/Scheduler.hpp"

#include <algorithm>

namespace engine_kiro::core {

bool Scheduler::schedule(std::string const& name, Callback callback,
                         std::chrono::milliseconds delay, std::uint32_t calls) {
    if (tasks_.contains(name) || (processing_ && pendingAdditions_.contains(name))) {
        return false;
    }
    Task task{delay.count(), calls, std::move(callback)};
    if (processing_) {
        pendingAdditions_.emplace(name, std::move(task));
    } else {
        tasks_.emplace(name, std::move(task));
    }
    return true;
}

bool Scheduler::scheduleOnce(std::string const& name, Callback callback,
                             std::chrono::milliseconds delay) {
    return schedule(name, std::move(callback), delay, 1);
}

void Scheduler::unschedule(std::string const& name) {
    if (processing_) {
        pendingRemovals_.push_back(name);
        return;
    }
    // Between passes a task may still wait among the pending additions, left there by a callback
    // of the last pass.
    if (tasks_.erase(name) == 0) {
        pendingAdditions_.erase(name);
    }
}

bool Scheduler::isScheduled(std::string const& name) const {
    bool const removed =
        std::find(pendingRemovals_.begin(), pendingRemovals_.end(), name) != pendingRemovals_.end();
    return !removed && (tasks_.contains(name) || pendingAdditions_.contains(name));
}

void Scheduler::flush() {
    // Additions go in first, so a task both added and unscheduled during one pass ends up removed.
    for (auto& [name, task] : pendingAdditions_) {
        tasks_.try_emplace(name, std::move(task));
    }
    pendingAdditions_.clear();
    for (auto const& name : pendingRemovals_) {
        tasks_.erase(name);
    }
    pendingRemovals_.clear();
}

void Scheduler::process(std::chrono::milliseconds dt) {
    flush();
    processing_ = true;
    // The map is not changed during the walk: additions and removals wait for the next flush.
    for (auto& [name, task] : tasks_) {
        // With a delay of 100 ms, two calls and 40 ms frames, the delay falls to 60, then 20; the
        // third and fourth frames each run the callback, since the delay is not restored.
        if (dt.count() < task.remainingDelay) {
            task.remainingDelay -= dt.count();
            continue;
        }
        task.remainingDelay = 0;
        if (task.remainingCalls == 0) {
            continue;
        }
        --task.remainingCalls;
        if (task.callback) {
            task.callback(dt);
        }
        if (task.remainingCalls == 0) {
            unschedule(name);
        }
    }
    processing_ = false;
}

// A task whose removal is pending is still found here, although isScheduled already denies it.
Scheduler::Task const* Scheduler::findTask(std::string const& name) const {
    if (auto const found = tasks_.find(name); found != tasks_.end()) {
        return &found->second;
    }
    auto const pending = pendingAdditions_.find(name);
    return pending == pendingAdditions_.end() ? nullptr : &pending->second;
}

} // namespace engine_kiro::core
