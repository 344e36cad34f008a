#include <atomic>
#include <memory>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "db/database.h"
#include "services/apiurls.h"
#include "services/posttoapi.h"
#include "services/raven.h"
#include "support/fakehttpserver.h"
#include "support/logcapture.h"
#include "support/queuedreports.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QByteArray homePath = "/home";
const QByteArray usagePath = "/api_desktop/usage/search.php";
const QByteArray success = R"({"status":"success"})";
const QString installationKey = QStringLiteral("{7c1f0d52-4a55-4d4e-9d0f-3b7f1c2e9a10}");
const QString notInitialized = QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");

// Keys come out sorted, without a blank: the one text that is both posted and queued.
const QByteArray reportBody = R"({"app_key":"{7c1f0d52-4a55-4d4e-9d0f-3b7f1c2e9a10}","phrase":"it's \"forte\"",)"
                              R"("search_date":"2024-03-03 21:07:05","type":"drug_list","window":" "})";

QJsonObject report()
{
    return {{"app_key", installationKey},
            {"phrase", "it's \"forte\""},
            {"window", " "},
            {"type", "drug_list"},
            {"search_date", "2024-03-03 21:07:05"}};
}

struct WorkerRun
{
    int succeeded = 0;
    int finished = 0;
    bool deletedOnItsThread = false;
};

// Runs one worker the way the sender does: on a thread of its own that it quits when it is done.
bool runWorker(const QString& url, const QJsonObject& report, WorkerRun& run)
{
    QThread thread;
    auto* worker = new PostToAPI(url, report);
    worker->moveToThread(&thread);
    QSignalSpy succeeded(worker, &PostToAPI::postingSucceed);
    QSignalSpy finished(worker, &PostToAPI::finished);
    std::atomic<bool> deletedOnItsThread{false};
    QObject::connect(&thread, &QThread::started, worker, &PostToAPI::post);
    QObject::connect(worker, &PostToAPI::finished, &thread, &QThread::quit);
    QObject::connect(worker, &PostToAPI::finished, worker, &QObject::deleteLater);
    QObject::connect(
        worker, &QObject::destroyed, worker,
        [&deletedOnItsThread, &thread] { deletedOnItsThread = QThread::currentThread() == &thread; },
        Qt::DirectConnection);
    thread.start();
    // The server lives on this thread, so wait with the event loop running.
    const bool ended = QTest::qWaitFor([&] { return thread.isFinished(); }, 30000);
    if (!ended) {
        thread.quit();
    }
    thread.wait();
    run.succeeded = succeeded.count();
    run.finished = finished.count();
    run.deletedOnItsThread = deletedOnItsThread;
    return ended;
}

QList<FakeHttpRequest> postsTo(const FakeHttpServer& server, const QByteArray& path)
{
    QList<FakeHttpRequest> posts;
    for (const FakeHttpRequest& request : server.requests()) {
        if (request.method == "POST" && request.path() == path) {
            posts.append(request);
        }
    }
    return posts;
}
} // namespace

class TestPostToAPI final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void testOutcome_data();
    void testOutcome();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<FakeHttpServer> m_server;
};

void TestPostToAPI::init()
{
    Raven::createTestInstance();
    m_folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Schema::None);
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->errorString()));
    Database::createStatisticsTable();
    m_server = std::make_unique<FakeHttpServer>();
    QSettings().setValue("homePageUrl", m_server->url(QString::fromLatin1(homePath)));
    QSettings().setValue("apiDesktopUrl", m_server->baseUrl());
    ApiUrls::reloadForTest();
    PostToAPI::setTimeoutsForTest(1500, 2000);
}

void TestPostToAPI::cleanup()
{
    PostToAPI::setTimeoutsForTest(0, 0);
    m_server.reset();
    m_folder.reset();
    QSettings().clear();
    ApiUrls::reloadForTest();
}

void TestPostToAPI::testOutcome_data()
{
    QTest::addColumn<FakeHttpAnswer>("probe");
    QTest::addColumn<FakeHttpAnswer>("answer");
    QTest::addColumn<bool>("posted");
    QTest::addColumn<bool>("queued");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("notOk");
    QTest::addColumn<QStringList>("logged");

    const FakeHttpAnswer home = FakeHttpAnswer::ok("<html>Witamy</html>");
    const FakeHttpAnswer accept = FakeHttpAnswer::ok(success);
    const QString response = QStringLiteral("Response ");

    QTest::newRow("probe: empty page") << FakeHttpAnswer::ok("") << accept << false << true << false << false
                                       << QStringList{"false"};
    QTest::newRow("probe: no answer") << FakeHttpAnswer::silent() << accept << false << true << false << false
                                      << QStringList{"false"};
    QTest::newRow("probe: error page with a body")
        << FakeHttpAnswer::withStatus(404, "<html>Nie znaleziono</html>") << accept << true << false << true << false
        << QStringList{"true", response + success};
    QTest::newRow("probe: endless page") << FakeHttpAnswer::endlessBody(QByteArray(65536, 'x')) << accept << true
                                         << false << true << false << QStringList{"true"};
    QTest::newRow("probe: redirect to a page")
        << FakeHttpAnswer::redirect("/landing") << accept << true << false << true << false << QStringList{"true"};
    QTest::newRow("200 success") << home << accept << true << false << true << false
                                 << QStringList{"true", response + success};
    QTest::newRow("200 success, then a NUL and more")
        << home << FakeHttpAnswer::ok(QByteArray(success).append('\0').append("garbage")) << true << false << true
        << false << QStringList{response + success};
    QTest::newRow("200 other status with a message")
        << home << FakeHttpAnswer::ok(R"({"status":"error","message":"Nieznany klucz"})") << true << true << false
        << false << QStringList{response + R"({"status":"error","message":"Nieznany klucz"})", "ResultNieznany klucz"};
    QTest::newRow("200 success in other letters") << home << FakeHttpAnswer::ok(R"({"status":"Success"})") << true
                                                  << true << false << false << QStringList{"Result"};
    QTest::newRow("200 not JSON") << home << FakeHttpAnswer::ok("success") << true << true << false << false
                                  << QStringList{response + "success", "Result"};
    QTest::newRow("200 JSON array") << home << FakeHttpAnswer::ok(R"([{"status":"success"}])") << true << true << false
                                    << false << QStringList{"Result"};
    QTest::newRow("500 with a success body") << home << FakeHttpAnswer::withStatus(500, success) << true << true
                                             << false << true << QStringList{notInitialized};
    QTest::newRow("204") << home << FakeHttpAnswer::withStatus(204) << true << true << false << false
                         << QStringList{"Post timed out"};
    QTest::newRow("no answer") << home << FakeHttpAnswer::silent() << true << true << false << false
                               << QStringList{"Post timed out"};
    QTest::newRow("200 success filling the answer limit")
        << home << FakeHttpAnswer::ok(QByteArray(success).leftJustified(64 * 1024, ' ')) << true << false << true
        << false << QStringList{"true"};
    QTest::newRow("200 success one byte past the answer limit")
        << home << FakeHttpAnswer::ok(QByteArray(success).leftJustified(64 * 1024 + 1, ' ')) << true << true << false
        << true << QStringList{"Answer too long, cut off"};
    QTest::newRow("200 endless answer") << home << FakeHttpAnswer::endlessBody(QByteArray(65536, ' ')) << true << true
                                        << false << true << QStringList{"Answer too long, cut off"};
    QByteArray lines;
    while (lines.size() < 60 * 1024) {
        lines += "Internal error\r\n\tat line " + QByteArray::number(lines.size()) + "\n";
    }
    QTest::newRow("200 long refusal with line breaks")
        << home << FakeHttpAnswer::ok(lines) << true << true << false << false << QStringList{"Result"};
    QTest::newRow("200 success cut short") << home << FakeHttpAnswer::ok(success).cutAfter(5) << true << true << false
                                           << true << QStringList{notInitialized};
}

void TestPostToAPI::testOutcome()
{
    QFETCH(FakeHttpAnswer, probe);
    QFETCH(FakeHttpAnswer, answer);
    QFETCH(bool, posted);
    QFETCH(bool, queued);
    QFETCH(bool, accepted);
    QFETCH(bool, notOk);
    QFETCH(QStringList, logged);
    m_server->setAnswer(homePath, probe);
    m_server->setAnswer("/landing", FakeHttpAnswer::ok("<html>Witamy</html>"));
    m_server->setAnswer(usagePath, answer);
    const LogCapture log;

    WorkerRun run;
    QVERIFY(runWorker(ApiUrls::instance().usageSearchUrl, report(), run));

    QCOMPARE(run.finished, 1);
    QCOMPARE(run.succeeded, accepted ? 1 : 0);
    QVERIFY(run.deletedOnItsThread);

    const QList<FakeHttpRequest> posts = postsTo(*m_server, usagePath);
    QCOMPARE(posts.size(), posted ? 1 : 0);
    if (posted) {
        QCOMPARE(posts.first().body, reportBody);
    }
    const QList<StoredStatistic> rows = queuedReports();
    QCOMPARE(rows.size(), queued ? 1 : 0);
    if (queued) {
        QCOMPARE(rows.first().url, ApiUrls::instance().usageSearchUrl);
        QCOMPARE(rows.first().data, reportBody);
    }

    for (const QString& line : logged) {
        QVERIFY2(log.contains(line), qPrintable(line + " | " + log.messages().join(" | ")));
    }
    QCOMPARE(log.count("Result not ok"), notOk ? 1 : 0);
    QCOMPARE(log.messages(QtWarningMsg).count("Result not ok"), notOk ? 1 : 0);
    for (const QString& message : log.messages()) {
        // The report carries the installation key, so it never reaches the log.
        QVERIFY2(!message.contains(installationKey), qPrintable(message));
        // Whatever the service answers stays one short line.
        QVERIFY2(message.size() <= 1100, qPrintable(message.left(200)));
        QVERIFY2(!message.contains('\n') && !message.contains('\r'), qPrintable(message.left(200)));
    }
}

HALLMUREK_REGISTER_TEST(TestPostToAPI);
#include "testposttoapi.moc"
