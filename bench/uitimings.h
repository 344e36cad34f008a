#pragma once

#include <QString>

#include "bench/starttiming.h"

// The timings a pharmacist feels, each registered with its anchor under "<timing>/<side>".
namespace UiTimings
{
// The program's start and the bare window's, to their maximised main windows mapped.
void registerStart(const StartTiming::Program& program, const StartTiming::Program& bare, MapWatch& watch);
// A reading of a pack's code to the drug page painted with it, beside getDrugByEan alone.
void registerScan(const QString& ean);
// The debounced search from its timer to the pop-up painted with its rows, beside searchDrugs alone.
void registerSearch(const QString& text);
} // namespace UiTimings
