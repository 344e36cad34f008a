#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include "app/logging.h"
#include "support/testregistry.h"
#include "utils/programfolder.h"

namespace
{

const QDateTime stamp(QDate(2024, 5, 6), QTime(7, 8, 9));

// Restores the working directory and the message handler a test changed.
class LogSandbox
{
public:
    LogSandbox()
        : m_previousDir(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
    }
    ~LogSandbox()
    {
        qInstallMessageHandler(nullptr);
        QDir::setCurrent(m_previousDir);
    }
    QString logPath() const
    {
        return m_dir.filePath("log.log");
    }

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void testLineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("debug") << int(QtDebugMsg) << QByteArray("2024-05-06 07:08:09 Debug: [:0, (null)] hello\n");
        QTest::newRow("info") << int(QtInfoMsg) << QByteArray("2024-05-06 07:08:09 Info: [:0, (null)] hello\n");
        QTest::newRow("warning") << int(QtWarningMsg)
                                 << QByteArray("2024-05-06 07:08:09 Warning: [:0, (null)] hello\n");
        QTest::newRow("critical") << int(QtCriticalMsg)
                                  << QByteArray("2024-05-06 07:08:09 Critical: [:0, (null)] hello\n");
        QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray("2024-05-06 07:08:09 Fatal: [:0, (null)] hello\n");
    }

    void testLineFormat()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, expected);
        const QMessageLogContext noContext;

        QCOMPARE(formatLogLine(QtMsgType(type), noContext, "hello", QTextCodec::codecForName("Windows-1251"), stamp),
                 expected);
    }

    void testContextFieldsAndEncodings()
    {
        const QMessageLogContext context("\xd1\x84/kernel.cpp", 42, "void f()", "default");
        QTextCodec* cyrillic = QTextCodec::codecForName("Windows-1251");
        QVERIFY(cyrillic);

        // The file field is encoded as Windows-1251, the message in the local encoding (UTF-8 here).
        QCOMPARE(
            formatLogLine(QtWarningMsg, context, QStringLiteral("zażółć"), cyrillic, stamp),
            QByteArray(
                "2024-05-06 07:08:09 Warning: [\xf4/kernel.cpp:42, void f()] za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n"));
        // Without the codec the file field falls back to the local encoding.
        QCOMPARE(formatLogLine(QtDebugMsg, context, "m", nullptr, stamp),
                 QByteArray("2024-05-06 07:08:09 Debug: [\xd1\x84/kernel.cpp:42, void f()] m\n"));
    }

    void testProgramMessagesCarryNoContext()
    {
        LogSandbox sandbox;
        initLog();
        qInstallMessageHandler(messageHandler);
        qInfo("*** App start ***");
        qInstallMessageHandler(nullptr);

        QFile file(sandbox.logPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(file.readAll());
        QVERIFY2(
            QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d Info: \[:0, \(null\)\] \*\*\* App start \*\*\*\n$)")
                .match(line)
                .hasMatch(),
            qPrintable(line));
    }

    void testLinesFromSeveralThreadsStayWholeAndAppend()
    {
        LogSandbox sandbox;
        {
            QFile old(sandbox.logPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old line\n");
        }
        initLog();
        qInstallMessageHandler(messageHandler);
        constexpr int threads = 4;
        constexpr int linesPerThread = 200;
        QList<QThread*> workers;
        for (int t = 0; t < threads; ++t) {
            workers.append(QThread::create([t] {
                for (int i = 0; i < linesPerThread; ++i) {
                    qDebug("worker %d line %d %s", t, i, QByteArray(64, 'a' + t).constData());
                }
            }));
        }
        for (QThread* worker : workers) {
            worker->start();
        }
        for (int i = 0; i < linesPerThread; ++i) {
            qDebug("gui line %d", i);
        }
        for (QThread* worker : workers) {
            QVERIFY(worker->wait(30000));
            delete worker;
        }
        qInstallMessageHandler(nullptr);

        QFile file(sandbox.logPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("old line"));
        QCOMPARE(lines.last(), QByteArray());
        const QRegularExpression whole(
            R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d Debug: \[:0, \(null\)\] (gui line \d+|worker (\d) line \d+ (\w)+)$)");
        int count = 0;
        for (int i = 1; i < lines.size() - 1; ++i) {
            const QRegularExpressionMatch match = whole.match(QString::fromUtf8(lines[i]));
            QVERIFY2(match.hasMatch(), lines[i].constData());
            ++count;
        }
        QCOMPARE(count, (threads + 1) * linesPerThread);
    }

    void testFatalMessageIsWrittenThenAborts()
    {
        LogSandbox sandbox;
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            initLog();
            qInstallMessageHandler(messageHandler);
            qFatal("cannot go on");
            _exit(0); // not reached when the handler aborts
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);

        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGABRT);
        QFile file(sandbox.logPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().endsWith(" Fatal: [:0, (null)] cannot go on\n"));
    }

    void testSetupLoggingCreatesTempFolder()
    {
        QTemporaryDir folder;
        ProgramFolder::setPathForTest(folder.path());
        setupLogging();
        ProgramFolder::setPathForTest(QString());

        QVERIFY(QFileInfo(folder.filePath("temp")).isDir());
    }
};

HALLMUREK_REGISTER_TEST(TestLogging);
#include "testlogging.moc"
