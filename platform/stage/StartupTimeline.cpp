/*
 * Records how start-up time is spent. Phases add up durations, which a Scope measures from
 * construction to destruction, while moments keep the time since begin() together with the
 * resident memory. add() and mark() work only while recording_ is set, which begin() does after
 * which it clears earlier results. toJson() writes all three maps.
 */
#include "platform/stage/StartupTimeline.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

#include <unistd.h>

namespace stage {
namespace {

// The resident set from /proc (Linux); negative elsewhere.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = -1;
    if (!(statm >> pages >> resident) || resident < 0) {
        return -1.0;
    }
    const long pageBytes = sysconf(_SC_PAGESIZE);
    // The second number in statm counts pages, not bytes: 2560 pages of 4096 bytes give 10 MiB.
    return static_cast<double>(resident) * static_cast<double>(pageBytes) / (1024.0 * 1024.0);
}

} // namespace

StartupTimeline& StartupTimeline::getInstance() {
    static StartupTimeline instance;
    return instance;
}

void StartupTimeline::begin() {
    // openScopes_ is left alone, since scopes already open will still decrement it when they end.
    recording_ = true;
    begin_ = Clock::now();
    phases_.clear();
    moments_.clear();
    resident_.clear();
}

void StartupTimeline::add(const std::string& phase, double seconds) {
    if (recording_) {
        phases_[phase] += seconds;
    }
}

void StartupTimeline::mark(const std::string& moment) {
    if (recording_) {
        // Only the first mark of a moment counts; for a repeated name try_emplace() inserts
        // nothing and the memory reading is skipped too.
        if (moments_.try_emplace(moment, secondsSinceBegin()).second) {
            resident_[moment] = residentMiB();
        }
    }
}

double StartupTimeline::secondsSinceBegin() const {
    return std::chrono::duration<double>(Clock::now() - begin_).count();
}

double StartupTimeline::phaseSeconds(const std::string& phase) const {
    auto found = phases_.find(phase);
    return found == phases_.end() ? 0.0 : found->second;
}

double StartupTimeline::momentSeconds(const std::string& moment) const {
    auto found = moments_.find(moment);
    return found == moments_.end() ? -1.0 : found->second;
}

double StartupTimeline::momentResidentMiB(const std::string& moment) const {
    auto found = resident_.find(moment);
    return found == resident_.end() ? -1.0 : found->second;
}

std::string StartupTimeline::toJson() const {
    nlohmann::ordered_json document;
    // Creating the objects first makes an empty map appear as {} instead of leaving its key out.
    document["phases"] = nlohmann::ordered_json::object();
    document["moments"] = nlohmann::ordered_json::object();
    document["resident"] = nlohmann::ordered_json::object();
    for (const auto& [name, seconds] : phases_) {
        document["phases"][name] = seconds;
    }
    for (const auto& [name, seconds] : moments_) {
        document["moments"][name] = seconds;
    }
    for (const auto& [name, mib] : resident_) {
        document["resident"][name] = mib;
    }
    return document.dump();
}

// Only the outermost open scope of a phase reports its time, so nesting is not counted twice: a 1
// second scope inside a 3 second scope of the same phase adds 3 seconds, not 4.
StartupTimeline::Scope::Scope(const char* phase)
    : phase_(phase), start_(Clock::now()),
      outermost_(StartupTimeline::getInstance().openScopes_[phase]++ == 0) {}

StartupTimeline::Scope::~Scope() {
    StartupTimeline& timeline = StartupTimeline::getInstance();
    // Every scope lowers the count, reporting or not, so that it returns to zero and the next
    // scope is outermost again.
    --timeline.openScopes_[phase_];
    if (outermost_) {
        timeline.add(phase_, std::chrono::duration<double>(Clock::now() - start_).count());
    }
}

} // namespace stage
