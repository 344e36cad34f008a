#include <algorithm>
#include <memory>

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "support/fakehttpserver.h"
#include "support/programrun.h"
#include "support/queuedreports.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QByteArray homePath = "/home";
const QByteArray searchPath = "/api_desktop/usage/search.php";
const QByteArray success = R"({"status":"success"})";
const FakeHttpAnswer homePage = FakeHttpAnswer::ok("<html>Witamy</html>");
constexpr int runTimeoutMs = 60000;

QString phraseOf(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object().value("phrase").toString();
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QByteArray searchBody(const QString& phrase)
{
    return QJsonDocument(QJsonObject{{"app_key", ""},
                                     {"phrase", phrase},
                                     {"search_date", "2024-03-03 21:07:05"},
                                     {"type", "drug_list"},
                                     {"window", " "}})
        .toJson(QJsonDocument::Compact);
}

// The stand-in for the program, in a folder of its own, talking to `server` only.
std::unique_ptr<ProgramRun> reportMaker(const FakeHttpServer& server)
{
    auto run = std::make_unique<ProgramRun>(QString(), QStringLiteral(HALLMUREK_REPORTMAKER_PATH));
    run->setSetting("homePageUrl", server.url(QString::fromLatin1(homePath)));
    run->setSetting("apiDesktopUrl", server.baseUrl());
    return run;
}

QString queueFile(const ProgramRun& run)
{
    return run.programFolder() + "/statistics.sqlite3";
}

QStringList queuedPhrases(const ProgramRun& run)
{
    QStringList phrases;
    for (const QByteArray& body : queuedBodies(queueFile(run))) {
        phrases.append(phraseOf(body));
    }
    return phrases;
}

QStringList postedPhrases(const FakeHttpServer& server)
{
    QStringList phrases;
    for (const FakeHttpRequest& request : server.requests()) {
        if (request.method == "POST" && request.path() == searchPath) {
            phrases.append(phraseOf(request.body));
        }
    }
    return phrases;
}

int requestsTo(const FakeHttpServer& server, const QByteArray& path)
{
    const QList<FakeHttpRequest> requests = server.requests();
    return int(std::count_if(requests.cbegin(), requests.cend(), [&](const auto& r) { return r.path() == path; }));
}

// A second run against a service that takes everything, until the queue is empty.
bool sendTheRest(ProgramRun& run, FakeHttpServer& server)
{
    server.setAnswer(homePath, homePage);
    server.setAnswer(searchPath, FakeHttpAnswer::ok(success));
    run.setArguments({"--reports", "1", "--prefix", "second", "--queue-interval", "100", "--quit-when-sent"});
    run.start();
    // The fake service answers on this thread, so the wait keeps its event loop running.
    QSignalSpy finished(&run.process(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    return (finished.count() > 0 || finished.wait(runTimeoutMs)) && run.process().exitCode() == 0;
}
} // namespace

class TestReportKills final : public QObject
{
    Q_OBJECT

private slots:
    void testKilledOnTheWay_data();
    void testKilledOnTheWay();
    void testKillsWhileReportsTravel_data();
    void testKillsWhileReportsTravel();
};

void TestReportKills::testKilledOnTheWay_data()
{
    QTest::addColumn<QString>("stage");
    QTest::newRow("a new report waits for the probe") << "probe";
    QTest::newRow("its post waits for an answer") << "answer";
    QTest::newRow("a queued report is being resent") << "resend";
}

void TestReportKills::testKilledOnTheWay()
{
    QFETCH(QString, stage);
    FakeHttpServer server;
    server.setAnswer(homePath, stage == "probe" ? FakeHttpAnswer::silent() : homePage);
    server.setAnswer(searchPath, FakeHttpAnswer::silent());
    auto run = reportMaker(server);
    QStringList expected = {"report-0", "report-1", "report-2"};
    QStringList arguments = {"--probe-timeout", "600000", "--post-timeout", "600000", "--queue-interval", "100"};
    if (stage == "resend") {
        const QStringList queued = {"queued-0", "queued-1", "queued-2"};
        QList<StoredStatistic> reports;
        for (const QString& phrase : queued) {
            reports.append({server.url(QString::fromLatin1(searchPath)), searchBody(phrase)});
        }
        QVERIFY(addQueuedReports(queueFile(*run), reports));
        expected = queued + QStringList{"report-0"};
        arguments += {"--reports", "1"};
    } else {
        arguments += {"--reports", "3"};
    }
    run->setArguments(arguments);

    run->start();
    if (stage == "probe") {
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(server, homePath), 3, runTimeoutMs);
    } else if (stage == "answer") {
        QTRY_COMPARE_WITH_TIMEOUT(postedPhrases(server).size(), 3, runTimeoutMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!postedPhrases(server).filter("queued-").isEmpty(), runTimeoutMs);
    }
    run->stop();

    QCOMPARE(run->process().exitStatus(), QProcess::CrashExit);
    QCOMPARE(integrityCheck(queueFile(*run)), QStringLiteral("ok"));
    QCOMPARE(sorted(queuedPhrases(*run)), sorted(expected));

    server.clearRequests();
    QVERIFY2(sendTheRest(*run, server), qPrintable(run->log().right(2000)));
    const QStringList posted = postedPhrases(server);
    for (const QString& phrase : expected + QStringList{"second-0"}) {
        QVERIFY2(posted.contains(phrase), qPrintable(phrase));
    }
    QVERIFY(queuedReports(queueFile(*run)).isEmpty());
}

void TestReportKills::testKillsWhileReportsTravel_data()
{
    QTest::addColumn<FakeHttpAnswer>("home");
    QTest::addColumn<QList<FakeHttpAnswer>>("answers");
    const FakeHttpAnswer accept = FakeHttpAnswer::ok(success);
    QTest::newRow("slow service") << homePage << QList<FakeHttpAnswer>{FakeHttpAnswer(accept).delayedBy(150)};
    QTest::newRow("mixed faults") << homePage
                                  << QList<FakeHttpAnswer>{accept,
                                                           FakeHttpAnswer::withStatus(500, "błąd"),
                                                           FakeHttpAnswer(accept).delayedBy(100),
                                                           FakeHttpAnswer(accept).cutAfter(5),
                                                           FakeHttpAnswer::silent(),
                                                           FakeHttpAnswer::ok(R"({"status":"error"})")};
    QTest::newRow("offline") << FakeHttpAnswer::ok("") << QList<FakeHttpAnswer>{accept};
}

void TestReportKills::testKillsWhileReportsTravel()
{
    QFETCH(FakeHttpAnswer, home);
    QFETCH(QList<FakeHttpAnswer>, answers);
    FakeHttpServer server;
    server.setAnswer(homePath, home);
    // Each post meets the next answer of the cycle; a whole success answer handed over is an acceptance.
    int posts = 0;
    QSet<int> successes;
    QHash<QString, int> accepted;
    connect(&server, &FakeHttpServer::requestReceived, &server, [&](int index) {
        const FakeHttpRequest request = server.requests().at(index);
        if (request.path() != searchPath) {
            return;
        }
        const FakeHttpAnswer next = answers.at(posts++ % answers.size());
        server.setAnswer(searchPath, next);
        if (next.status == 200 && next.body == success && next.cutBodyAfter < 0 && !next.noAnswer) {
            successes.insert(index);
        }
    });
    connect(&server, &FakeHttpServer::answerSent, &server, [&](int index) {
        if (successes.contains(index)) {
            ++accepted[phraseOf(server.requests().at(index).body)];
        }
    });
    auto run = reportMaker(server);

    const int kills = 6;
    const int perRun = 12;
    QSet<QString> made;
    for (int kill = 0; kill < kills; ++kill) {
        run->setArguments({"--reports", QString::number(perRun), "--every", "40", "--prefix",
                           QStringLiteral("run%1").arg(kill), "--queue-interval", "150", "--probe-timeout", "1000",
                           "--post-timeout", "1000"});
        const int before = server.requestCount();
        const QString logBefore = run->log();
        run->start();
        // Killed at a different point of each run: after a few more requests than the last time.
        const int requests = 4 + 5 * kill;
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() - before >= requests, runTimeoutMs);
        run->stop();
        QCOMPARE(integrityCheck(queueFile(*run)), QStringLiteral("ok"));
        const QRegularExpression madeLine(QStringLiteral("Report made (\\d+)"));
        auto match = madeLine.globalMatch(run->log().mid(logBefore.size()));
        while (match.hasNext()) {
            made.insert(QStringLiteral("run%1-%2").arg(kill).arg(match.next().captured(1)));
        }
    }
    // A report whose line the kill cut off is made all the same when it reached the file or the service.
    for (const QString& phrase : queuedPhrases(*run) + postedPhrases(server)) {
        made.insert(phrase);
    }

    answers = {FakeHttpAnswer::ok(success)};
    QVERIFY2(sendTheRest(*run, server), qPrintable(run->log().right(2000)));
    made.insert("second-0");

    int lost = 0;
    int twice = 0;
    for (const QString& phrase : qAsConst(made)) {
        if (accepted.value(phrase) == 0) {
            ++lost;
            qInfo("lost %s posted %d", qPrintable(phrase), int(postedPhrases(server).count(phrase)));
        }
        twice += accepted.value(phrase) > 1;
    }
    qInfo("%s: %d reports made, %d kills, %d lost, %d sent twice", QTest::currentDataTag(), int(made.size()), kills,
          lost, twice);
    QCOMPARE(lost, 0);
    QVERIFY(queuedReports(queueFile(*run)).isEmpty());
}

HALLMUREK_REGISTER_TEST(TestReportKills);
#include "testreportkills.moc"
