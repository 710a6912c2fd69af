/*
 * Calls both heap setup functions before the benchmark library starts, then runs the registered
 * benchmarks; unrecognised arguments return 1.
 */
#include "rules/core/SearchHeap.hpp"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    engine_kiro::core::shareOneHeap();
    engine_kiro::core::keepSearchHeapMapped();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
