#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include "app/startup.h"
#include "support/programrun.h"
#include "support/queuedreports.h"
#include "support/testregistry.h"

namespace
{

constexpr int startTimeoutMs = 30000;

bool hasLine(const QString& log, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(log).hasMatch();
}

// The "temp" folder is made only after the rendezvous is listening.
bool isUp(const ProgramRun& run)
{
    return QFileInfo(run.programFolder() + "/temp").isDir();
}

void putOrUnset(const char* variable, bool set, const QByteArray& value)
{
    if (set) {
        qputenv(variable, value);
    } else {
        qunsetenv(variable);
    }
}

} // namespace

class TestStartupProcess : public QObject
{
    Q_OBJECT

private slots:
    void testGlIntegrationIsChosenOnlyWhenUnset_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("unset") << false << QByteArray() << QByteArray("none");
        QTest::newRow("chosen by the user") << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
        QTest::newRow("set empty") << true << QByteArray() << QByteArray();
    }

    void testGlIntegrationIsChosenOnlyWhenUnset()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        const char* const variable = "QT_XCB_GL_INTEGRATION";
        const bool wasSet = qEnvironmentVariableIsSet(variable);
        const QByteArray before = qgetenv(variable);
        putOrUnset(variable, set, value);

        Startup::chooseGlIntegration();
        const bool isSet = qEnvironmentVariableIsSet(variable);
        const QByteArray after = qgetenv(variable);
        putOrUnset(variable, wasSet, before);
        QVERIFY(isSet);
        QCOMPARE(after, expected);
    }

    void testFirstStartLogsOpensTheDatabaseAndListens()
    {
        ProgramRun run;
        {
            QFile old(run.workingFolder() + "/log.log");
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier run\n");
        }
        run.start();

        QTRY_VERIFY_WITH_TIMEOUT(isUp(run), startTimeoutMs);
        const QString log = run.log();
        QVERIFY(log.startsWith("earlier run\n"));
        QVERIFY2(hasLine(log, R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d Info: \[:0, \(null\)\] \*\*\* App start \*\*\*$)"),
                 qPrintable(log));
        QVERIFY(hasLine(log, R"(Debug: \[:0, \(null\)\] Raven client is disabled\.$)"));
        const QString dbPath = run.programFolder() + "/dorvalo_halmurek_desktop.sqlite3";
        QVERIFY2(log.contains("Database path: " + dbPath), qPrintable(log));
        // A missing database is created empty, and the program keeps running on it.
        QVERIFY(QFileInfo::exists(dbPath));
        QVERIFY(QFileInfo::exists(run.programFolder() + "/statistics.sqlite3"));
        QCOMPARE(run.process().state(), QProcess::Running);
        QVERIFY(log.indexOf("*** App start ***") < log.indexOf("Raven client is disabled."));
    }

    void testRegistrationIsOfferedWithoutAKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");
        QTest::newRow("no key") << QString() << "| No installation key, registration offered";
        QTest::newRow("a key") << "{00000000-1111-2222-3333-444444444444}"
                               << "| Installation registered";
    }

    void testRegistrationIsOfferedWithoutAKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, line);
        ProgramRun run;
        if (!key.isEmpty()) {
            run.setSetting("app_key", key);
        }
        run.start();

        QTRY_VERIFY_WITH_TIMEOUT(run.log().contains(line), startTimeoutMs);
        QVERIFY(!run.log().contains(key.isEmpty() ? "| Installation registered" : "registration offered"));
    }

    void testQtdirChoosesTheLogTarget_data()
    {
        QTest::addColumn<QString>("qtdir");
        QTest::addColumn<bool>("toStandardError");
        QTest::newRow("empty") << QString("") << false;
        QTest::newRow("set") << QString("/opt/qt") << true;
    }

    void testQtdirChoosesTheLogTarget()
    {
        QFETCH(QString, qtdir);
        QFETCH(bool, toStandardError);
        ProgramRun run;
        run.environment().insert("QTDIR", qtdir);
        run.start();

        QTRY_VERIFY_WITH_TIMEOUT(isUp(run), startTimeoutMs);
        run.stop();
        const QString standardError = QString::fromUtf8(run.process().readAllStandardError());
        QCOMPARE(QFileInfo::exists(run.workingFolder() + "/log.log"), !toStandardError);
        QCOMPARE(standardError.contains("Info: [:0, (null)] *** App start ***"), toStandardError);
        QCOMPARE(run.log().contains("*** App start ***"), !toStandardError);
    }

    void testSecondStartExitsAtOnce()
    {
        ProgramRun first;
        first.start();
        QTRY_VERIFY_WITH_TIMEOUT(isUp(first), startTimeoutMs);

        ProgramRun second(first.tmpFolder());
        second.start();

        QVERIFY(second.waitForExit(startTimeoutMs));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        const QString log = second.log();
        QVERIFY(log.contains("*** App start ***"));
        // Gone before any window or database.
        QVERIFY2(!log.contains("Database path: "), qPrintable(log));
        QVERIFY(!QFileInfo::exists(second.programFolder() + "/dorvalo_halmurek_desktop.sqlite3"));
        QCOMPARE(first.process().state(), QProcess::Running);
    }

    void testBrokenStatisticsFileDoesNotStopTheProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory") << "directory";
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("not a database") << "not a database";
        QTest::newRow("other columns") << "other columns";
    }

    void testBrokenStatisticsFileDoesNotStopTheProgram()
    {
        QFETCH(QString, kind);
        ProgramRun run;
        QVERIFY(makeBrokenStatisticsFile(run.programFolder(), kind));
        run.start();

        QTRY_VERIFY_WITH_TIMEOUT(isUp(run) || run.process().state() != QProcess::Running, startTimeoutMs);
        QCOMPARE(run.process().state(), QProcess::Running);
        // The offscreen platform's own remarks when the window and the tray icon are shown: warnings that are not
        // ours.
        const QString shown = QStringLiteral("This plugin does not support propagateSizeHints()");
        const QStringList platformRemarks{
            shown, QStringLiteral("This plugin does not support raise()"),
            QStringLiteral(
                "QObject::connect: No such signal QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)")};
        QTRY_VERIFY_WITH_TIMEOUT(run.log().contains(shown), startTimeoutMs);
        QStringList warnings;
        for (const QString& line : run.log().split('\n').filter(" Warning: ")) {
            const auto isRemark = [&line](const QString& remark) { return line.endsWith(remark); };
            if (std::none_of(platformRemarks.begin(), platformRemarks.end(), isRemark)) {
                warnings.append(line);
            }
        }
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains("Statistics file cannot be used, usage reports are not kept: "),
                 qPrintable(warnings.first()));
    }

    void testUnopenableDatabaseEndsWithCodeOne()
    {
        ProgramRun run;
        // A folder in the place of the database file cannot be opened as one, even by root.
        QVERIFY(QDir(run.programFolder()).mkdir("dorvalo_halmurek_desktop.sqlite3"));
        run.start();

        QVERIFY(run.waitForExit(startTimeoutMs));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 1);
        QVERIFY(!isUp(run));
    }
};

HALLMUREK_REGISTER_TEST(TestStartupProcess);
#include "teststartupprocess.moc"
