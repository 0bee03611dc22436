// The console reporter of the benchmarks, which also keeps each benchmark's
// time per iteration (the median when the runs are repeated), so a benchmark
// can print its ratios after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kivor::bench {

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
                m_cpuTimes[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
    }

    // The time of the first benchmark whose name starts with `prefix`, in
    // the benchmark's own unit.
    std::optional<double> Time(const std::string& prefix) const { return Find(m_times, prefix); }
    // The same for the CPU time of the benchmark's thread (steadier than the
    // wall time on a machine that is busy with other work).
    std::optional<double> CpuTime(const std::string& prefix) const {
        return Find(m_cpuTimes, prefix);
    }

  private:
    static std::optional<double> Find(const std::map<std::string, double>& times,
                                      const std::string& prefix) {
        auto it = times.lower_bound(prefix);
        if (it == times.end() || it->first.rfind(prefix, 0) != 0) return std::nullopt;
        return it->second;
    }

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpuTimes;
};

}  // namespace kivor::bench
