#pragma once

#include <functional>
#include <string>

namespace stage {

enum class LogLevel { Info, Error };

/// Process-wide log. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void write(LogLevel level, const std::string& line);
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// The error line every programming error produces: "<file> function:<name> line:<n>".
    static void errorAt(const char* file, const char* function, int line);
    static void setSink(Sink sink);
};

} // namespace stage

#define STAGE_LOG_ERROR() ::stage::Log::errorAt(__FILE__, __func__, __LINE__)
#define STAGE_LOG_INFO(...) ::stage::Log::info(__VA_ARGS__)
// Logs the error line when the condition fails; execution continues.
#define STAGE_ASSERT(condition)                                                                    \
    do {                                                                                           \
        if (!(condition))                                                                          \
            STAGE_LOG_ERROR();                                                                     \
    } while (false)
