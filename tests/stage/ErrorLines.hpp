#pragma once

#include "platform/stage/Log.hpp"

#include <string>
#include <vector>

namespace stage::testing {

/// Sends every error line logged from now on into `errors` (the other levels pass unseen), until
/// the sink is set again: the test's tear-down sets none.
inline void collectErrors(std::vector<std::string>& errors) {
    Log::setSink([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) {
            errors.push_back(line);
        }
    });
}

/// Counts the error lines logged from now on into `errors`, as collectErrors keeps them.
inline void countErrors(int& errors) {
    Log::setSink([&errors](LogLevel level, const std::string&) {
        if (level == LogLevel::Error) {
            ++errors;
        }
    });
}

} // namespace stage::testing
