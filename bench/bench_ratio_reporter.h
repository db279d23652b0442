#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            if (run.run_type != Run::RT_Aggregate)
                samples[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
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

    // A run's time by its whole name: the median when the run was repeated
    // (by repetitions, or registered again under the same name to run
    // interleaved with others), else its one figure; 0 when it did not run.
    double TimeOf(const std::string& name) const {
        const auto median = times.find(name + "_median");
        if (median != times.end())
            return median->second;
        const auto repeated = samples.find(name);
        if (repeated != samples.end() && repeated->second.size() > 1) {
            std::vector<double> sorted = repeated->second;
            std::sort(sorted.begin(), sorted.end());
            const size_t middle = sorted.size() / 2;
            return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
        }
        const auto found = times.find(name);
        return found != times.end() ? found->second : 0.0;
    }

    // The processor time of a run by its whole name, as TimeOf reads the clock
    // (the median of a repeated run); 0 when it did not run.
    double CpuTimeOf(const std::string& name) const {
        const auto median = cpuTimes.find(name + "_median");
        if (median != cpuTimes.end())
            return median->second;
        const auto found = cpuTimes.find(name);
        return found != cpuTimes.end() ? found->second : 0.0;
    }

    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
    // Every figure of each run by its whole name, in the order they ran.
    std::map<std::string, std::vector<double>> samples;
    std::map<std::string, double> functionTimes;
    std::map<std::string, benchmark::UserCounters> functionCounters;

private:
    std::set<std::string> medianSeen_;
};
