#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "testmain.h"
#include "testregistry.h"
#include "services/raven.h"
#include "utils/appidentity.h"

namespace
{
QString g_rootPath;
}

// Outside any namespace, or the resource's init function is looked up in that namespace.
static void initResources()
{
    // The program's pictures live in the core library, whose registration the linker would otherwise drop.
    Q_INIT_RESOURCE(resources);
}

QString TestEnvironment::rootPath()
{
    return g_rootPath;
}

int TestEnvironment::runTests(int argc, char** argv)
{
    // TMPDIR and XDG_CONFIG_HOME must be private before Qt reads them for the first time.
    QTemporaryDir root;
    root.setAutoRemove(true);
    g_rootPath = root.path();
    QDir(g_rootPath).mkpath("tmp");
    QDir(g_rootPath).mkpath("config");
    QDir(g_rootPath).mkpath("runtime");
    QFile::setPermissions(g_rootPath + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TMPDIR", QFile::encodeName(g_rootPath + "/tmp"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_rootPath + "/config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(g_rootPath + "/runtime"));
    qunsetenv("QTDIR");

    QApplication app(argc, argv);
    AppIdentity::apply();
    initResources();
    // As at start-up: the error reporter is made on the GUI thread, before any posting thread could make it on
    // its own, short-lived thread.
    Raven::instance();

    int failures = 0;
    for (const auto& factory : TestRegistry::instance().factories()) {
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    // Objects released with deleteLater after the last event loop of the tests ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
