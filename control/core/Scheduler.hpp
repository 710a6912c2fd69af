#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine_kiro::core {

/// Named tasks of the game control, advanced by the frame update with the frame's milliseconds.
/// Tasks scheduled while a pass runs join at the next pass. A task unscheduled while a pass runs
/// is not called again, not even later in that pass: its owner may be gone (a controller
/// replaced from inside a task); the map itself changes only at the next pass's flush.
class Scheduler {
  public:
    using Callback = std::function<void(std::chrono::milliseconds elapsed)>;
    /// A task that runs on every pass for the life of its owner.
    static constexpr std::uint32_t kRepeatForever = 0xFFFFFFFFu;

    struct Task {
        std::int64_t remainingDelay = 0;
        std::uint32_t remainingCalls = 0;
        Callback callback;
        /// Unscheduled during a pass: skipped by the walk, erased at the next flush.
        bool withdrawn = false;
    };

    /// Adds a task; a name already in use (active, or pending during a pass) keeps its old task
    /// and the new one is dropped. Returns whether the task was taken.
    bool schedule(std::string const& name, Callback callback, std::chrono::milliseconds delay,
                  std::uint32_t calls);
    bool scheduleOnce(std::string const& name, Callback callback, std::chrono::milliseconds delay);
    void unschedule(std::string const& name);
    /// Whether the name is active or pending addition, and not pending removal.
    bool isScheduled(std::string const& name) const;

    void flush();
    /// A pass from inside a pass is refused: the outer walk holds the map.
    void process(std::chrono::milliseconds dt);

    bool isProcessing() const { return processing_; }
    std::size_t getTaskCount() const { return tasks_.size(); }
    /// The active task of that name, else the one waiting to join at the next pass.
    Task const* findTask(std::string const& name) const;

  private:
    bool processing_ = false;
    std::unordered_map<std::string, Task> tasks_;
    std::unordered_map<std::string, Task> pendingAdditions_;
};

} // namespace engine_kiro::core
