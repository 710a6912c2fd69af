#pragma once

#include <functional>
#include <string>

namespace plugin_kit {

/// Where the kit reports misuse (unknown plugins and methods, wrong result kinds). Standard error
/// by default; a host may route it into its own log.
using LogSink = std::function<void(const std::string& line)>;

void setLogSink(LogSink sink);
void logError(const std::string& line);

} // namespace plugin_kit
