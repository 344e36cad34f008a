#include <memory>

#include "bench/uitimings.h"

#include <benchmark/benchmark.h>

namespace
{
// Each start costs a process and its window; enough for a stable middle without taking minutes.
constexpr int starts = 15;

void registerOne(const char* name, std::shared_ptr<StartTiming> timing)
{
    benchmark::RegisterBenchmark(name,
                                 [timing](benchmark::State& state) {
                                     for (auto _ : state) {
                                         const double seconds = timing->runOnce();
                                         if (seconds < 0) {
                                             state.SkipWithError("the window did not come up");
                                             break;
                                         }
                                         state.SetIterationTime(seconds);
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(starts)
        ->Unit(benchmark::kMillisecond);
}
} // namespace

void UiTimings::registerStart(const StartTiming::Program& program, const StartTiming::Program& bare, MapWatch& watch)
{
    registerOne("startToMappedWindow/program", std::make_shared<StartTiming>(watch, program));
    registerOne("startToMappedWindow/bare", std::make_shared<StartTiming>(watch, bare));
}
