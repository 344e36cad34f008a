// The timings a pharmacist feels, each beside its anchor from the same run: the program's start to its main window,
// a scanned pack to the painted drug page, and the debounced search to its painted pop-up.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>

#include "bench/benchfiles.h"
#include "bench/benchwindow.h"
#include "bench/mapwatch.h"
#include "bench/ratioreporter.h"
#include "bench/uitimings.h"
#include "tests/support/xvfbserver.h"
#include "utils/appidentity.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int serviceStartMs = 60000;

// The program logs every step; here that would only bury the timings. With HALLMUREK_BENCH_TRACE set, every line is
// printed with its time, which shows where a span goes.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    static const bool trace = qEnvironmentVariableIsSet("HALLMUREK_BENCH_TRACE");
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    if (trace) {
        std::fprintf(stderr, "%10.3f %s\n", static_cast<double>(clock.nsecsElapsed()) / 1e6, qPrintable(message));
    } else if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// The development service the start-up chain talks to, as with the run command's option; it writes the
// program's settings for itself, and a pharmacist's everyday ones are added.
bool startService(QProcess& service, const QString& settingsFile)
{
    service.setProgram(QStringLiteral(HALLMUREK_DEVSERVICE_PATH));
    service.setArguments({QStringLiteral("--settings"), settingsFile});
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start();
    // The settings are written before the first line.
    if (!service.waitForStarted() || !service.waitForReadyRead(serviceStartMs)) {
        std::fprintf(stderr, "the development service did not start\n");
        return false;
    }
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("seen_RODO_info"), true);
    settings.setValue(QStringLiteral("seen_shortcuts_page"), true);
    settings.setValue(QStringLiteral("app_key"), QStringLiteral("bench-installation"));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// A folder of the program as installed: the executable beside its database. The program finds its folder from
// its own path, so the executable is copied rather than linked.
bool makeProgramFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return QFile::copy(QStringLiteral(HALLMUREK_PROGRAM_PATH), folder + QStringLiteral("/hallmurek")) &&
           QFile::copy(BenchFiles::indexedFolder() + QLatin1Char('/') + BenchFiles::fileName(),
                       folder + QLatin1Char('/') + BenchFiles::fileName());
}

StartTiming::Program startedProgram(const QString& executable, const QString& folder, const QString& title,
                                    const QString& display, const QString& config, const QString& temp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    // The one-instance rule's socket lives in the temporary folder; another run of the program on this machine
    // must not be taken for this one.
    environment.insert(QStringLiteral("TMPDIR"), temp);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Both start with the GL integration Qt picks by itself; the program chooses its own.
    environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    return {executable, folder, environment, title};
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    const QString root = BenchFiles::root();
    const QString config = root + QStringLiteral("/config");
    const QString temp = root + QStringLiteral("/tmp");
    QDir(config).removeRecursively();
    QDir().mkpath(config + QStringLiteral("/Dorvalo"));
    QDir().mkpath(temp);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

    // A display of its own: the windows must really be mapped and painted, and nothing else may type on it.
    XvfbServer xvfb;
    if (!xvfb.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(xvfb.errorString()));
        return 1;
    }
    qputenv("DISPLAY", xvfb.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication application(argc, argv);
    AppIdentity::apply();
    benchmark::Initialize(&argc, argv);
    if (!BenchFiles::prepare()) {
        return 1;
    }
    QProcess service;
    if (!startService(service, config + QStringLiteral("/Dorvalo/Hallmurek.conf"))) {
        return 1;
    }
    const QString programFolder = root + QStringLiteral("/program");
    if (!makeProgramFolder(programFolder)) {
        std::fprintf(stderr, "cannot make the program folder %s\n", qPrintable(programFolder));
        return 1;
    }

    MapWatch watch(xvfb.display());
    if (!watch.isOpen()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(xvfb.display()));
        return 1;
    }
    UiTimings::registerStart(startedProgram(programFolder + QStringLiteral("/hallmurek"), programFolder,
                                            QStringLiteral("Hallmurek"), xvfb.display(), config, temp),
                             startedProgram(QStringLiteral(HALLMUREK_BARE_WINDOW_PATH), root,
                                            QStringLiteral("Bare window"), xvfb.display(), config, temp),
                             watch);
    UiTimings::registerScan(BenchDatabase::knownEan(BenchFiles::size()));
    UiTimings::registerSearch(QStringLiteral("dor"));

    RatioReporter reporter({
        {"startToMappedWindow", "startToMappedWindow/program/iterations:15/manual_time",
         "startToMappedWindow/bare/iterations:15/manual_time"},
        {"scanToPaintedPage", "scanToPaintedPage/program/manual_time", "scanToPaintedPage/getDrugByEan"},
        {"searchToPaintedPopup", "searchToPaintedPopup/program/iterations:30/manual_time",
         "searchToPaintedPopup/searchDrugs"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios("program", "anchor");
    std::fflush(stdout);
    benchmark::Shutdown();
    BenchWindow::release();
    service.terminate();
    service.waitForFinished();
    return 0;
}
