#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "app/mainwindow.h"
#include "bench/benchwindow.h"
#include "bench/paintprobe.h"
#include "bench/timingloop.h"
#include "bench/uitimings.h"
#include "browser/searchlookup.h"
#include "db/database.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int rows = 20;

void sendKey(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void typeText(QLineEdit* line, const QString& text)
{
    for (const QChar letter : text) {
        sendKey(line, Qt::Key_A + (letter.toUpper().unicode() - 'A'), QString(letter));
    }
}

// The search's own pop-up: a top-level list beside the line, in the line's parent.
QListWidget* popupOf(QLineEdit* line)
{
    const auto lists = line->parentWidget()->findChildren<QListWidget*>();
    for (QListWidget* list : lists) {
        if (list->windowType() == Qt::Popup) {
            return list;
        }
    }
    return nullptr;
}

void searchToPaintedPopup(benchmark::State& state, const QString& text)
{
    BenchWindow* bench = BenchWindow::instance();
    QLineEdit* line = bench ? bench->window().findChild<QLineEdit*>(QStringLiteral("searchLineEdit")) : nullptr;
    SearchLookup* lookup = line ? line->findChild<SearchLookup*>() : nullptr;
    QTimer* debounce = lookup ? lookup->findChild<QTimer*>() : nullptr;
    QListWidget* popup = line ? popupOf(line) : nullptr;
    if (!debounce || !popup) {
        state.SkipWithError("no search line with its pop-up");
        return;
    }
    PaintProbe probe(popup, popup->viewport(), [popup] { return popup->isVisible() && popup->count() == rows; });
    TimingLoop::timeRepaints(
        state, probe, debounce,
        // Each search starts from an empty line and a closed pop-up, as after Escape.
        [popup, line] {
            if (popup->isVisible()) {
                sendKey(popup, Qt::Key_Escape, QString());
            }
            line->clear();
            line->setFocus(Qt::OtherFocusReason);
        },
        [line, text] { typeText(line, text); }, "the pop-up was not painted");
}
} // namespace

void UiTimings::registerSearch(const QString& text)
{
    // Each search waits out the debounce first: a fixed count keeps the run short.
    benchmark::RegisterBenchmark("searchToPaintedPopup/program", searchToPaintedPopup, text)
        ->UseManualTime()
        ->Iterations(30)
        ->Unit(benchmark::kMillisecond);
    const QStringList words = text.split(QLatin1Char(' '));
    TimingLoop::registerAnchor("searchToPaintedPopup/searchDrugs",
                               [words] { benchmark::DoNotOptimize(Database::searchDrugs(words, rows)); });
}
