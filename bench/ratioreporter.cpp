#include "ratioreporter.h"

#include <cstdio>
#include <utility>

RatioReporter::RatioReporter(std::vector<Pair> pairs)
    : m_pairs(std::move(pairs))
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
}

void RatioReporter::printRatios(const char* measuredName, const char* anchorName) const
{
    for (const Pair& pair : m_pairs) {
        const auto measured = m_times.find(pair.measured);
        const auto anchor = m_times.find(pair.anchor);
        if (measured != m_times.end() && anchor != m_times.end() && anchor->second > 0) {
            std::printf("ratio %s %.2f (%s %.3f ms, %s %.3f ms)\n", pair.label.c_str(),
                        measured->second / anchor->second, measuredName, measured->second, anchorName, anchor->second);
        }
    }
}
