/*
 * Sends error lines to the installed sink, or to standard error while none is set.
 */
#include "platform/plugin-kit/PluginLog.hpp"

#include <cstdio>
#include <mutex>

namespace plugin_kit {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

} // namespace

void setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

void logError(const std::string& line) {
    // Copied under the lock and called after its release, so a sink may itself call setLogSink()
    // without deadlocking.
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "[plugin-kit] error: %s\n", line.c_str());
}

} // namespace plugin_kit
