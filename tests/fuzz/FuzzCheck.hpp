#pragma once

#include <cstdio>
#include <cstdlib>

namespace drel::fuzz {

/// A broken promise of the code under test: named on stderr, then reported to the fuzzer as a
/// crash, so that the input is kept.
[[noreturn]] inline void fail(char const* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool holds, char const* what) {
    if (!holds) {
        fail(what);
    }
}

} // namespace drel::fuzz
