/*
 * Formats a source position into one line and passes it to the installed sink, or to stderr
 * without one, under a single mutex.
 */
#include "rules/core/AssertionLog.hpp"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine_kiro::core {

namespace {

// Built on first use, so static initializers can report too.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

AssertionLog::Sink& installedSink() {
    static AssertionLog::Sink sink;
    return sink;
}

} // namespace

std::string AssertionLog::format(char const* file, char const* function, int line) {
    char buffer[512];
    // Text past 511 characters is cut off.
    std::snprintf(buffer, sizeof buffer, "%s function:%s line:%d", file, function, line);
    return buffer;
}

void AssertionLog::report(char const* file, char const* function, int line) {
    std::string const text = format(file, function, line);
    std::lock_guard lock(sinkMutex());
    if (installedSink()) {
        // The sink runs with the mutex held, so it must not call report or setSink itself.
        installedSink()(text);
        return;
    }
    std::fprintf(stderr, "[error] %s\n", text.c_str());
}

AssertionLog::Sink AssertionLog::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    return std::exchange(installedSink(), std::move(sink));
}

} // namespace engine_kiro::core
