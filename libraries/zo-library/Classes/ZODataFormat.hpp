#pragma once

#include <sstream>
#include <string>

namespace zo {

/// Writes the arguments one after another, without separators, through one reused stream.
template <typename... Args> std::string toString(const Args&... args) {
    thread_local std::ostringstream stream;
    stream.str(std::string());
    stream.clear();
    (stream << ... << args);
    return stream.str();
}

/// The key text that selects one of several values under one key number.
struct DataFormat {
    static std::string createKey() { return {}; }
    static std::string createKey(unsigned int index) { return toString("___", index); }
};

} // namespace zo
