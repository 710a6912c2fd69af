#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace stage {

using SchedulerFunc = std::function<void(float)>;

/// Per-target callbacks run from the frame loop: per-frame updates ordered by priority (lower
/// first, ties in arrival order), then keyed timers with interval, repeat count and delay, then
/// functions posted from other threads. Time is counted exactly: a timer whose interval has
/// passed several times within one frame fires that many times, and leftovers carry over.
class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs `repeat + 1` times (or forever), the first time after `delay` seconds, then every
    /// `interval` seconds (every frame when the interval is 0). Scheduling an existing key of the
    /// target again replaces its timing. A paused schedule pauses the target.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    /// One per-frame update per target; scheduling again replaces it.
    void scheduleUpdate(SchedulerFunc update, void* target, int priority, bool paused);
    template <class T> void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void unscheduleUpdate(const void* target);
    void unscheduleAllForTarget(const void* target);
    /// Everything except updates with PRIORITY_SYSTEM, which belong to the engine.
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Thread-safe: runs `function` on the main thread during the next update, and wakes a loop
    /// that sleeps for input (setWakeUp).
    void performInMainThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInMainThread();
    /// Called from the posting thread after each performInMainThread; must be thread-safe.
    void setWakeUp(std::function<void()> wakeUp);

    bool hasPostedFunctions() const;
    /// Seconds of loop time (before the time scale) until an update would run a callback: 0 when
    /// a per-frame update (other than the engine's own, PRIORITY_SYSTEM) or an every-frame timer
    /// is scheduled; infinity when nothing is. Paused targets wait.
    double getTimeToNextCallback() const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void update(float dt);

  private:
    struct Timer;
    struct UpdateEntry;

    Timer* findTimer(const std::string& key, const void* target) const;
    void purgeCancelled();
    void runPostedFunctions();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
    bool updatesUnsorted_ = false;
    float timeScale_ = 1;

    mutable std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::function<void()> wakeUp_;
};

} // namespace stage
