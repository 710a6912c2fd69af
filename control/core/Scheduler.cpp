#include "control/core/Scheduler.hpp"

#include "rules/core/AssertionLog.hpp"

namespace engine_kiro::core {

bool Scheduler::schedule(std::string const& name, Callback callback,
                         std::chrono::milliseconds delay, std::uint32_t calls) {
    if (isScheduled(name)) {
        return false;
    }
    Task task{delay.count(), calls, std::move(callback)};
    if (processing_) {
        // A name withdrawn earlier in this pass is free again: the new task joins at the flush.
        pendingAdditions_.insert_or_assign(name, std::move(task));
    } else {
        tasks_.insert_or_assign(name, std::move(task));
    }
    return true;
}

bool Scheduler::scheduleOnce(std::string const& name, Callback callback,
                             std::chrono::milliseconds delay) {
    return schedule(name, std::move(callback), delay, 1);
}

void Scheduler::unschedule(std::string const& name) {
    pendingAdditions_.erase(name);
    if (!processing_) {
        tasks_.erase(name);
        return;
    }
    // The walk holds the map, so the task is only marked; it is erased at the next flush.
    if (auto const found = tasks_.find(name); found != tasks_.end()) {
        found->second.withdrawn = true;
    }
}

bool Scheduler::isScheduled(std::string const& name) const {
    if (pendingAdditions_.contains(name)) {
        return true;
    }
    auto const found = tasks_.find(name);
    return found != tasks_.end() && !found->second.withdrawn;
}

void Scheduler::flush() {
    std::erase_if(tasks_, [](auto const& entry) { return entry.second.withdrawn; });
    for (auto& [name, task] : pendingAdditions_) {
        tasks_.try_emplace(name, std::move(task));
    }
    pendingAdditions_.clear();
}

void Scheduler::process(std::chrono::milliseconds dt) {
    if (processing_) {
        KIRO_LOG_ASSERTION();
        return;
    }
    flush();
    processing_ = true;
    // The map is not changed during the walk: additions and removals wait for the next flush.
    // A task's callback therefore stays alive while it runs, even when it unschedules itself.
    for (auto& [name, task] : tasks_) {
        if (task.withdrawn) {
            continue;
        }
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
    // Withdrawn tasks let go of their callbacks, and of what those hold, as soon as the walk
    // is done.
    std::erase_if(tasks_, [](auto const& entry) { return entry.second.withdrawn; });
}

Scheduler::Task const* Scheduler::findTask(std::string const& name) const {
    if (auto const found = tasks_.find(name); found != tasks_.end() && !found->second.withdrawn) {
        return &found->second;
    }
    auto const pending = pendingAdditions_.find(name);
    return pending == pendingAdditions_.end() ? nullptr : &pending->second;
}

} // namespace engine_kiro::core
