/*
 * Runs callbacks on a scaled game clock, once per update(): per-frame updates first, then timers,
 * and last the functions posted under a mutex. Callbacks may schedule and unschedule freely,
 * because while updating_ is set a removal only sets a flag and an addition goes to the end;
 * purgeCancelled() erases and sorts once both loops are done. The lists and the paused set have no
 * lock, so they belong to the thread that calls update().
 */
#include "platform/stage/Scheduler.hpp"

#include <algorithm>
#include <limits>

namespace stage {
namespace {
// Summed frame times can land just short of a due time, say 0.2999999 for 0.3; within this margin
// a timer fires now instead of a frame later.
constexpr double TIME_EPSILON = 1e-6;
}

struct Scheduler::Timer {
    SchedulerFunc callback;
    const void* target;
    std::string key;
    double interval;
    unsigned repeat;
    double delay;
    double elapsed = 0;
    unsigned executed = 0;
    bool waitingForDelay;
    bool cancelled = false;

    // The repeat count leaves out the first call: with repeat 2, executed exceeds it only after
    // the third call.
    bool exhausted() const { return repeat != REPEAT_FOREVER && executed > repeat; }

    // Game time until the next call; 0 for a timer that runs every frame.
    double remaining() const {
        const double due = waitingForDelay ? delay : interval;
        return std::max(0.0, due - elapsed);
    }

    void fire(float dt) {
        ++executed;
        // Safe to call in place: while the scheduler updates, no timer is destroyed or has its
        // callback replaced (rescheduling a key then makes a new timer).
        callback(dt);
        if (exhausted())
            cancelled = true;
    }

    void tick(double dt) {
        elapsed += dt;
        if (waitingForDelay) {
            if (elapsed + TIME_EPSILON < delay)
                return;
            // Time past the delay counts towards the first interval. With delay 0.5, interval 0.2
            // and 0.95 elapsed, 0.45 is left: one call for the delay, two for the interval, and
            // 0.05 is kept. The clamp keeps a call made early by the margin from leaving a
            // negative rest.
            elapsed = std::max(0.0, elapsed - delay);
            waitingForDelay = false;
            fire(static_cast<float>(delay));
            if (cancelled || interval <= 0)
                return;
        }
        if (interval <= 0) {
            elapsed = 0;
            fire(static_cast<float>(dt));
            return;
        }
        // A callback may cancel its own timer or use up its repeats, so the flag is tested before
        // each catch-up call.
        while (!cancelled && elapsed + TIME_EPSILON >= interval) {
            elapsed = std::max(0.0, elapsed - interval);
            fire(static_cast<float>(interval));
        }
    }
};

struct Scheduler::UpdateEntry {
    SchedulerFunc update;
    const void* target;
    int priority;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Cancelled timers are passed over, since one can linger beside its replacement until the update
// ends; at most one live timer exists per key and target.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& timer : timers_)
        if (!timer->cancelled && timer->target == target && timer->key == key)
            return timer.get();
    return nullptr;
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // Passing false does not lift an earlier pause of the target.
    if (paused)
        pausedTargets_.insert(target);
    Timer* existing = findTimer(key, target);
    if (existing && updating_) {
        existing->cancelled = true;
        existing = nullptr;
    }
    if (existing) {
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->repeat = repeat;
        existing->delay = delay;
        existing->waitingForDelay = delay > 0;
        existing->elapsed = 0;
        existing->executed = 0;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->waitingForDelay = delay > 0;
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target))
        timer->cancelled = true;
    purgeCancelled();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(SchedulerFunc update, void* target, int priority, bool paused) {
    unscheduleUpdate(target);
    if (paused)
        pausedTargets_.insert(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->update = std::move(update);
    entry->target = target;
    entry->priority = priority;
    // Keep arrival order among equal priorities.
    const auto position = std::upper_bound(
        updates_.begin(), updates_.end(), priority,
        [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (updating_) {
        // Entries must not move while the update loop walks them: append, sort after the loop.
        updates_.push_back(std::move(entry));
        updatesUnsorted_ = true;
        return;
    }
    updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& entry : updates_)
        if (entry->target == target)
            entry->cancelled = true;
    purgeCancelled();
}

// Targets are known only by address, so the pause mark goes too; a later object at the same
// address would otherwise start out paused.
void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_)
        if (timer->target == target)
            timer->cancelled = true;
    unscheduleUpdate(target);
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_)
        timer->cancelled = true;
    // The engine's own updates (the action manager) survive: actions must keep running.
    for (auto& entry : updates_)
        if (entry->priority != PRIORITY_SYSTEM)
            entry->cancelled = true;
    pausedTargets_.clear();
    purgeCancelled();
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.contains(target);
}

void Scheduler::performInMainThread(std::function<void()> function) {
    // Copied under the lock but called after its release, so a hook that itself takes
    // postedMutex_, for instance through hasPostedFunctions(), does not deadlock.
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(function));
        wakeUp = wakeUp_;
    }
    if (wakeUp)
        wakeUp();
}

void Scheduler::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(postedMutex_);
    wakeUp_ = std::move(wakeUp);
}

bool Scheduler::hasPostedFunctions() const {
    std::lock_guard lock(postedMutex_);
    return !posted_.empty();
}

double Scheduler::getTimeToNextCallback() const {
    // A per-frame update gives 0 even at time scale 0, since update() still calls it, with a dt of
    // 0.
    for (const auto& entry : updates_)
        if (!entry->cancelled && !pausedTargets_.contains(entry->target) &&
            entry->priority != PRIORITY_SYSTEM)
            return 0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& timer : timers_)
        if (!timer->cancelled && !pausedTargets_.contains(timer->target))
            soonest = std::min(soonest, timer->remaining());
    // Game time runs at the time scale; a stopped clock never reaches a timer.
    if (timeScale_ <= 0)
        return std::numeric_limits<double>::infinity();
    // At scale 2, a timer with 0.5 s of game time left is due in 0.25 s of loop time.
    return soonest / timeScale_;
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    std::lock_guard lock(postedMutex_);
    posted_.clear();
}

void Scheduler::purgeCancelled() {
    if (updating_)
        return;
    std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
    std::erase_if(updates_, [](const auto& entry) { return entry->cancelled; });
    // Entries appended during the update may sit behind higher priorities; the stable sort moves
    // them into place and keeps arrival order among equals.
    if (updatesUnsorted_) {
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const auto& a, const auto& b) { return a->priority < b->priority; });
        updatesUnsorted_ = false;
    }
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    updating_ = true;
    // Counted before the loop, so an update added by a callback first runs in the next frame.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.cancelled || pausedTargets_.contains(entry.target))
            continue;
        // Entries are only marked while updating, never destroyed, so the call is safe in place.
        entry.update(static_cast<float>(dt));
    }
    // Counted after the updates have run: a timer they schedule already ticks by this frame's dt,
    // while one scheduled by a timer callback waits for the next frame.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (timer.cancelled || pausedTargets_.contains(timer.target))
            continue;
        timer.tick(dt);
    }
    // Cleared first, because purgeCancelled() does nothing while it is set; posted functions then
    // find both lists settled.
    updating_ = false;
    purgeCancelled();
    runPostedFunctions();
}

void Scheduler::runPostedFunctions() {
    // Swapping the list out lets the functions run without the lock, so they can post more, which
    // wait for the next update().
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& function : batch)
        function();
}

} // namespace stage
