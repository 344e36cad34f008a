#include "starttiming.h"

#include <cstdio>
#include <utility>

#include <QElapsedTimer>
#include <QProcess>

#include "bench/mapwatch.h"

namespace
{
constexpr int mapTimeoutMs = 20000;
constexpr int endTimeoutMs = 5000;
} // namespace

StartTiming::StartTiming(MapWatch& watch, Program program)
    : m_watch(watch)
    , m_program(std::move(program))
{
}

double StartTiming::runOnce()
{
    m_watch.drain();
    QProcess process;
    process.setProgram(m_program.executable);
    process.setWorkingDirectory(m_program.workingFolder);
    process.setProcessEnvironment(m_program.environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    const bool mapped = m_watch.waitForMapped(m_program.title, mapTimeoutMs);
    const qint64 spanNs = clock.nsecsElapsed();
    if (!mapped) {
        std::fprintf(stderr, "%s: no window \"%s\" within %d ms\n", qPrintable(m_program.executable),
                     qPrintable(m_program.title), mapTimeoutMs);
    }
    process.terminate();
    if (!process.waitForFinished(endTimeoutMs)) {
        process.kill();
        process.waitForFinished(endTimeoutMs);
    }
    return mapped ? static_cast<double>(spanNs) / 1e9 : -1.0;
}
