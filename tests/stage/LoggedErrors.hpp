#pragma once

#include "platform/stage/Log.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace stage::testing {

// Keeps the error lines logged while it lives, so that a test can check what was reported and
// that nothing else was; the log goes back to its default sink at the end.
class LoggedErrors {
  public:
    LoggedErrors() {
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) {
                lines_.push_back(line);
            }
        });
    }
    ~LoggedErrors() { Log::setSink(nullptr); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t index) const { return lines_.at(index); }
    const std::string& front() const { return lines_.at(0); }
    const std::string& back() const { return lines_.at(lines_.size() - 1); }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

} // namespace stage::testing
