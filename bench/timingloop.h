#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

class PaintProbe;
class QObject;

namespace TimingLoop
{
// One span per iteration: `reset` brings the window back to where each try starts, `act` does what the pharmacist
// does, and the span runs from `act` (or from the firing of `startTimer`, when given) to the paint the probe awaits.
// A paint that never comes ends the run with `failure`.
void timeRepaints(benchmark::State& state, PaintProbe& probe, QObject* startTimer, const std::function<void()>& reset,
                  const std::function<void()>& act, const char* failure);

// The query alone, in the process of the bench window, as the anchor of a timing through that window.
void registerAnchor(const std::string& name, std::function<void()> query);
} // namespace TimingLoop
