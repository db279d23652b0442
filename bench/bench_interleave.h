#pragma once

#include "bench/bench_size.h"

#include <cstring>
#include <string>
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
