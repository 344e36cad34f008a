#include <QLabel>

#include "app/keyboard/test/testkeyboardbackend.h"
#include "app/mainwindow.h"
#include "bench/benchwindow.h"
#include "bench/paintprobe.h"
#include "bench/timingloop.h"
#include "bench/uitimings.h"
#include "db/database.h"
#include "db/drugviewmodel.h"

#include <benchmark/benchmark.h>

namespace
{
// A scanner's keys come a few milliseconds apart, well inside the reader's gap.
constexpr qint64 scannerGapMs = 15;

void typeReading(TestKeyboardBackend& keyboard, const QString& ean)
{
    static qint64 now = 1000000;
    // Past the reader's gap, so that nothing of the previous reading is joined to this one.
    now += 1000;
    for (const QChar digit : ean) {
        now += scannerGapMs;
        keyboard.tap(digit.unicode(), now);
    }
}

void scanToPaintedPage(benchmark::State& state, const QString& ean)
{
    BenchWindow* bench = BenchWindow::instance();
    if (!bench) {
        state.SkipWithError("no main window");
        return;
    }
    const QString name = Database::getDrugByEan(ean).name();
    QWidget* page = bench->window().findChild<QWidget*>(QStringLiteral("Drug_Info"));
    QLabel* nameLabel = page ? page->findChild<QLabel*>(QStringLiteral("Name")) : nullptr;
    if (name.isEmpty() || !nameLabel) {
        state.SkipWithError("the drug or its page is missing");
        return;
    }
    PaintProbe probe(&bench->window(), nameLabel,
                     [nameLabel, name] { return nameLabel->isVisible() && nameLabel->text() == name; });
    TimingLoop::timeRepaints(
        state, probe, nullptr,
        // The page starts empty each time, as after "Usuń wybrane leki".
        [] { DrugViewModel::instance()->clearDrugs(); }, [bench, ean] { typeReading(bench->keyboard(), ean); },
        "the drug page was not painted");
}
} // namespace

void UiTimings::registerScan(const QString& ean)
{
    benchmark::RegisterBenchmark("scanToPaintedPage/program", scanToPaintedPage, ean)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    TimingLoop::registerAnchor("scanToPaintedPage/getDrugByEan",
                               [ean] { benchmark::DoNotOptimize(Database::getDrugByEan(ean)); });
}
