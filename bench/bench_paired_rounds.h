#pragma once

#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace orvel::bench {

using PairedBody = std::function<void(benchmark::State&)>;

// Registers the "BM_<name>_List" and "BM_<name>_Plain" benchmarks size by
// size (one data set at a time), each in turn, five rounds, so that both
// sides meet the machine of the same moments; runs them and prints the list
// side over the plain side for each name and size.
inline void RunPairedRounds(int argc, char** argv, const std::vector<int>& sizes,
                            const std::vector<std::pair<std::string, PairedBody>>& benchmarks, const char* title,
                            std::initializer_list<const char*> names) {
    const int rounds = TinyBenchRun() ? 1 : 5;
    for (const int size : sizes)
        for (int round = 0; round < rounds; ++round)
            for (const auto& [name, body] : benchmarks)
                benchmark::RegisterBenchmark(name.c_str(), body)->Arg(size)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%s / plain SQL (goal: 2 or less), list time\n", title);
    for (const char* name : names) {
        for (const int size : sizes) {
            const std::string suffix = "/" + std::to_string(size);
            const double list = reporter.TimeOf(std::string("BM_") + name + "_List" + suffix);
            const double plain = reporter.TimeOf(std::string("BM_") + name + "_Plain" + suffix);
            if (list <= 0 || plain <= 0)
                continue;
            std::printf("  %-15s %8d  %6.2f  %9.3f ms\n", name, size, list / plain, list);
        }
    }
}

} // namespace orvel::bench
