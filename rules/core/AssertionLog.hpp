#pragma once

#include <functional>
#include <string>

namespace engine_kiro::core {

/// The log line of a programming error: "<file> function:<name> line:<n>" at error level.
/// Such calls are refused and execution goes on. Lines go to stderr unless a sink is installed
/// (tests capture them).
class AssertionLog {
  public:
    using Sink = std::function<void(std::string const& line)>;

    static void report(char const* file, char const* function, int line);
    static std::string format(char const* file, char const* function, int line);
    /// An empty sink restores stderr. Returns the sink that was installed before.
    static Sink setSink(Sink sink);
};

} // namespace engine_kiro::core

#define KIRO_LOG_ASSERTION() ::engine_kiro::core::AssertionLog::report(__FILE__, __func__, __LINE__)
