#include "timingloop.h"

#include <utility>

#include "bench/benchwindow.h"
#include "bench/paintprobe.h"

namespace
{
constexpr int paintTimeoutMs = 10000;
} // namespace

void TimingLoop::timeRepaints(benchmark::State& state, PaintProbe& probe, QObject* startTimer,
                              const std::function<void()>& reset, const std::function<void()>& act, const char* failure)
{
    for (auto _ : state) {
        reset();
        BenchWindow::settle();
        probe.arm(startTimer);
        if (!startTimer) {
            probe.start();
        }
        act();
        if (!waitForPaint(probe, paintTimeoutMs)) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(probe.seconds());
    }
}

void TimingLoop::registerAnchor(const std::string& name, std::function<void()> query)
{
    benchmark::RegisterBenchmark(name.c_str(), [query = std::move(query)](benchmark::State& state) {
        // Over the same connection and file as the window's timing.
        if (!BenchWindow::instance()) {
            state.SkipWithError("no main window");
            return;
        }
        for (auto _ : state) {
            query();
        }
    })->Unit(benchmark::kMillisecond);
}
