/*
 * Builds the file, function and line prefix in a fixed buffer and logs it at error level.
 */
#include "platform/stage/ErrorDetail.hpp"

#include <cstdio>

namespace stage {

void logErrorDetail(const char* file, const char* function, int line, const std::string& detail) {
    char prefix[512];
    // A longer prefix is cut to 511 characters; the detail is appended afterwards and stays whole.
    std::snprintf(prefix, sizeof prefix, "%s function:%s line:%d", file, function, line);
    Log::write(LogLevel::Error, std::string(prefix) + " " + detail);
}

} // namespace stage
