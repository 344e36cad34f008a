#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Prints as usual and keeps every time, for the ratio lines at the end: one per pair of a measured benchmark and
// its anchor from the same run.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        std::string label;
        std::string measured;
        std::string anchor;
    };

    explicit RatioReporter(std::vector<Pair> pairs);

    void ReportRuns(const std::vector<Run>& runs) override;
    // "ratio <label> <measured/anchor> (program … ms, raw … ms)"; pairs with a side missing are left out.
    void printRatios(const char* measuredName, const char* anchorName) const;

private:
    std::vector<Pair> m_pairs;
    std::map<std::string, double> m_times;
};
