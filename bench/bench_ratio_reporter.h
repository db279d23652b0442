#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Prints the runs as the console does and keeps each run's real time, so that
// main() can print our side against the plain side's. `times` is by the run's
// whole name (arguments and aggregate included); `functionTimes` and
// `functionCounters` are by the benchmark function's name, and with
// repetitions the median stands for them all, never the mean or another
// aggregate.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
            const std::string& function = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median")
                    continue;
                medianSeen_.insert(function);
            } else if (medianSeen_.count(function) != 0) {
                continue;
            }
            functionTimes[function] = run.GetAdjustedRealTime();
            functionCounters[function] = run.counters;
        }
    }
    // Our side's time over the plain side's, or 0 when either is missing.
    double FunctionRatio(const std::string& ours, const std::string& plain) const {
        const auto a = functionTimes.find(ours);
        const auto b = functionTimes.find(plain);
        return a == functionTimes.end() || b == functionTimes.end() || b->second <= 0 ? 0.0 : a->second / b->second;
    }

    // A run's time by its whole name: the median when the run was repeated,
    // else its one figure; 0 when it did not run.
    double TimeOf(const std::string& name) const {
        for (const std::string& key : {name + "_median", name}) {
            const auto found = times.find(key);
            if (found != times.end())
                return found->second;
        }
        return 0.0;
    }

    std::map<std::string, double> times;
    std::map<std::string, double> functionTimes;
    std::map<std::string, benchmark::UserCounters> functionCounters;

private:
    std::set<std::string> medianSeen_;
};
