#include "benchwindow.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStatusBar>
#include <QTimer>

#include "app/keyboard/test/testkeyboardbackend.h"
#include "app/keyboardreader.h"
#include "app/mainwindow.h"
#include "bench/benchfiles.h"
#include "utils/programfolder.h"

namespace
{
constexpr int startChainTimeoutMs = 30000;
// The last answer of the chain: the reader is connected right after it.
const QString upToDate = QStringLiteral("Baza danych jest aktualna!");
} // namespace

std::unique_ptr<BenchWindow>& BenchWindow::holder()
{
    static std::unique_ptr<BenchWindow> window;
    return window;
}

void BenchWindow::release()
{
    holder().reset();
}

BenchWindow* BenchWindow::instance()
{
    std::unique_ptr<BenchWindow>& window = holder();
    static bool tried = false;
    if (!tried) {
        tried = true;
        window.reset(new BenchWindow);
        if (!window->bringUp()) {
            window.reset();
        }
    }
    return window.get();
}

BenchWindow::~BenchWindow() = default;

MainWindow& BenchWindow::window()
{
    return *m_window;
}

TestKeyboardBackend& BenchWindow::keyboard()
{
    return *m_keyboard;
}

void BenchWindow::settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool BenchWindow::bringUp()
{
    // A copy: an update of the start-up chain would write over the file it replaces.
    const QString folder = BenchFiles::root() + QStringLiteral("/window");
    const QString file = folder + QLatin1Char('/') + BenchFiles::fileName();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!QFile::copy(BenchFiles::indexedFolder() + QLatin1Char('/') + BenchFiles::fileName(), file)) {
        std::fprintf(stderr, "cannot copy the database to %s\n", qPrintable(folder));
        return false;
    }
    ProgramFolder::setPathForTest(folder);
    m_keyboard = new TestKeyboardBackend;
    KeyboardReader::setBackendForTest(m_keyboard);
    m_window = std::make_unique<MainWindow>();
    bool chainEnded = false;
    QEventLoop loop;
    QObject::connect(m_window->statusBar(), &QStatusBar::messageChanged, &loop,
                     [&loop, &chainEnded](const QString& message) {
                         if (message == upToDate) {
                             chainEnded = true;
                             loop.quit();
                         }
                     });
    QTimer::singleShot(startChainTimeoutMs, &loop, &QEventLoop::quit);
    m_window->display();
    if (!chainEnded) {
        loop.exec();
    }
    if (!chainEnded) {
        std::fprintf(stderr, "the start-up chain did not end within %d ms\n", startChainTimeoutMs);
        return false;
    }
    settle();
    return true;
}
