#pragma once

#include "platform/stage/Log.hpp"

#include <string>

namespace stage {

/// The error line followed by what went wrong, on one line:
/// "<file> function:<name> line:<n> <detail>", so a fault in a data file names the file and field.
void logErrorDetail(const char* file, const char* function, int line, const std::string& detail);

} // namespace stage

#define STAGE_LOG_ERROR_DETAIL(detail)                                                             \
    ::stage::logErrorDetail(__FILE__, __func__, __LINE__, (detail))
