#include "platform/stage/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace stage {
namespace {

std::recursive_mutex& sinkMutex() {
    // Recursive: a sink that itself logs must not hang.
    static std::recursive_mutex mutex;
    return mutex;
}

Log::Sink& sink() {
    static Log::Sink installed;
    return installed;
}

} // namespace

void Log::write(LogLevel level, const std::string& line) {
    std::lock_guard lock(sinkMutex());
    if (sink()) {
        // A copy, so that a sink may replace itself while it runs.
        const Log::Sink current = sink();
        current(level, line);
        return;
    }
    std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]", line.c_str());
}

void Log::info(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    write(LogLevel::Info, buffer);
}

void Log::errorAt(const char* file, const char* function, int line) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%s function:%s line:%d", file, function, line);
    write(LogLevel::Error, buffer);
}

void Log::setSink(Sink newSink) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(newSink);
}

} // namespace stage
