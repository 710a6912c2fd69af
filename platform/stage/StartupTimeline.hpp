#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace stage {

/// Where the time of a start goes: the shell and the engine add what each phase of the start took
/// (window and context, sheets, sounds, layouts, first frame) and mark moments (the first frame on
/// screen, every picture uploaded), so that a start-up benchmark shows which part grew. Main
/// thread only; nothing is recorded until `begin()`.
class StartupTimeline {
  public:
    using Clock = std::chrono::steady_clock;

    static StartupTimeline& getInstance();

    /// Starts the clock (the shell calls it first thing); later calls restart it.
    void begin();
    bool isRecording() const { return recording_; }
    /// Adds `seconds` to a phase; phases that repeat (every layout read) sum up.
    void add(const std::string& phase, double seconds);
    /// Notes the first time something happened, in seconds since `begin()`, with the resident
    /// memory of the process at that moment.
    void mark(const std::string& moment);
    double secondsSinceBegin() const;

    double phaseSeconds(const std::string& phase) const;
    /// Negative when the moment has not come.
    double momentSeconds(const std::string& moment) const;
    /// Resident memory of the process at the moment in MiB; negative when unknown.
    double momentResidentMiB(const std::string& moment) const;
    /// One JSON object: {"phases": {name: seconds}, "moments": {name: seconds},
    /// "resident": {moment: MiB}}.
    std::string toJson() const;

    /// Adds the time between its construction and its end to a phase. Nested scopes of the same
    /// phase count once, so a layout that includes another is not counted twice.
    class Scope {
      public:
        explicit Scope(const char* phase);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        const char* phase_;
        Clock::time_point start_;
        bool outermost_;
    };

  private:
    StartupTimeline() = default;

    bool recording_ = false;
    Clock::time_point begin_;
    std::map<std::string, double> phases_;
    std::map<std::string, double> moments_;
    std::map<std::string, double> resident_;
    std::map<std::string, int> openScopes_;
};

} // namespace stage
