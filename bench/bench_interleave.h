#pragma once

#include "bench/bench_size.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The command line of a benchmark that compares our side with a plain side:
// unless it asks for repetitions itself, each benchmark runs five times and
// the runs of all benchmarks are shuffled together, so that both sides meet
// the machine of the same moments (a shared machine's load comes and goes);
// the figures are the medians (RatioReporter::TimeOf). A tiny run is left as
// it is given.
class InterleavedBenchmarkArguments {
public:
    InterleavedBenchmarkArguments(int argc, char** argv) {
        bool repeated = false;
        for (int i = 0; i < argc; ++i) {
            words_.emplace_back(argv[i]);
            if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0)
                repeated = true;
        }
        if (!repeated && !TinyBenchRun()) {
            words_.emplace_back("--benchmark_repetitions=5");
            words_.emplace_back("--benchmark_enable_random_interleaving=true");
            words_.emplace_back("--benchmark_display_aggregates_only=true");
        }
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
        count_ = static_cast<int>(words_.size());
    }
    InterleavedBenchmarkArguments(const InterleavedBenchmarkArguments&) = delete;
    InterleavedBenchmarkArguments& operator=(const InterleavedBenchmarkArguments&) = delete;

    int* Count() { return &count_; }
    char** Values() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

using BenchmarkBody = void (*)(benchmark::State&);

// Registers every benchmark at every size five times (once for a tiny run),
// all shuffled together with a fixed seed: each size's data set is made
// before the run, and the runs of both sizes meet the machine of the same
// moments. RatioReporter::TimeOf gives the median of each name and size.
inline void RegisterShuffledRounds(const std::vector<int>& sizes,
                                   const std::vector<std::pair<const char*, BenchmarkBody>>& benchmarks) {
    struct Entry {
        const char* name;
        BenchmarkBody body;
        int size;
    };
    std::vector<Entry> entries;
    const int rounds = TinyBenchRun() ? 1 : 5;
    for (int round = 0; round < rounds; ++round)
        for (const int size : sizes)
            for (const auto& [name, body] : benchmarks)
                entries.push_back({name, body, size});
    std::shuffle(entries.begin(), entries.end(), std::mt19937(97));
    for (const Entry& entry : entries)
        benchmark::RegisterBenchmark(entry.name, entry.body)->Arg(entry.size)->Unit(benchmark::kMillisecond);
}
