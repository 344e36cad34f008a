#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include "services/raven.h"
#include "support/fakehttpserver.h"
#include "support/fakesentry.h"
#include "support/logcapture.h"
#include "support/testregistry.h"
#include "utils/qthttpget.h"

namespace
{

const QString notInitialized = QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");

// What a receiver of `result` saw at the moment of the signal.
struct Outcome
{
    QNetworkReply::NetworkError error;
    QByteArray body;
    QUrl url;
    bool running;
    int reportsBefore;
};

class ResultRecorder
{
public:
    ResultRecorder(QtHttpGet& client, const LogCapture& log)
    {
        QObject::connect(&client, &QtHttpGet::result, [this, &log](QNetworkReply* reply) {
            outcomes.append({reply->error(), reply->isRunning() ? QByteArray() : reply->readAll(), reply->url(),
                             reply->isRunning(), log.count(notInitialized)});
        });
    }
    QList<Outcome> outcomes;
};

} // namespace

class TestQtHttpGet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Raven::createTestInstance();
    }

    void testOkAnswerGivesOneResultWithBody()
    {
        FakeHttpServer server;
        server.setAnswer("/data", FakeHttpAnswer::ok("hello"));
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.get(server.url("/data?x=1"));

        QVERIFY(spy.wait());
        QCOMPARE(recorder.outcomes.size(), 1);
        QCOMPARE(recorder.outcomes[0].error, QNetworkReply::NoError);
        QCOMPARE(recorder.outcomes[0].body, QByteArray("hello"));
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(server.lastRequest().target, QByteArray("/data?x=1"));
        QVERIFY(log.contains(server.url("/data?x=1")));
        QCOMPARE(log.count(notInitialized), 0);
    }

    void testFailuresAreReportedBeforeTheirResult_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::newRow("404") << 404 << QNetworkReply::ContentNotFoundError;
        QTest::newRow("500") << 500 << QNetworkReply::InternalServerError;
        QTest::newRow("refused") << 0 << QNetworkReply::ConnectionRefusedError;
    }

    void testFailuresAreReportedBeforeTheirResult()
    {
        QFETCH(int, status);
        QFETCH(QNetworkReply::NetworkError, error);
        FakeHttpServer server;
        server.setAnswer("/f", FakeHttpAnswer::withStatus(status, "nope"));
        QString url = server.url("/f");
        if (status == 0) {
            server.close();
        }
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.get(url);

        QVERIFY(spy.wait());
        // The end of a failed reply emits nothing more.
        QVERIFY(!spy.wait(300));
        QCOMPARE(recorder.outcomes.size(), 1);
        QCOMPARE(recorder.outcomes[0].error, error);
        QCOMPARE(recorder.outcomes[0].reportsBefore, 1);
    }

    void testErrorReportNamesTheError()
    {
        FakeSentry sentry;
        QVERIFY(Raven::instance()->initialize(sentry.dsn()));
        FakeHttpServer server;
        QtHttpGet client;
        QSignalSpy results(&client, &QtHttpGet::result);
        QSignalSpy events(&sentry, &FakeSentry::eventReceived);

        client.get(server.url("/missing"));

        QVERIFY(results.wait());
        QVERIFY(events.count() > 0 || events.wait());
        const QJsonObject event = sentry.events().first().json;
        QCOMPARE(event.value("message").toString(), QStringLiteral("Http error: ContentNotFoundError"));
        QCOMPARE(event.value("culprit").toString(), QStringLiteral("utils/qthttpget in onError at 16"));
        QCOMPARE(event.value("level").toString(), QStringLiteral("error"));
    }

    void testUnknownSchemeFailsThroughTheErrorPath()
    {
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.get(QStringLiteral("nosuchscheme://127.0.0.1/x"));

        QVERIFY(spy.wait());
        QCOMPARE(recorder.outcomes.size(), 1);
        QCOMPARE(recorder.outcomes[0].error, QNetworkReply::ProtocolUnknownError);
        QCOMPARE(recorder.outcomes[0].reportsBefore, 1);
    }

    void testOtherStatusesEmitNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("201") << 201;
        QTest::newRow("204") << 204;
        QTest::newRow("301") << 301;
        QTest::newRow("303") << 303;
    }

    void testOtherStatusesEmitNothing()
    {
        QFETCH(int, status);
        FakeHttpServer server;
        FakeHttpAnswer answer = FakeHttpAnswer::withStatus(status, status == 204 ? "" : "body");
        if (status == 301 || status == 303) {
            answer.withHeader("Location", "/elsewhere");
        }
        server.setAnswer("/s", answer);
        LogCapture log;
        QtHttpGet client;
        QSignalSpy spy(&client, &QtHttpGet::result);
        QSignalSpy requests(&server, &FakeHttpServer::requestReceived);

        client.get(server.url("/s"));

        QVERIFY(requests.wait());
        QVERIFY(!spy.wait(300));
        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(log.count(notInitialized), 0);
    }

    void testRedirectIsFollowedWithGet_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("absolute");
        QTest::newRow("get, absolute target") << QByteArray("GET") << true;
        QTest::newRow("get, relative target") << QByteArray("GET") << false;
        QTest::newRow("post, absolute target") << QByteArray("POST") << true;
    }

    void testRedirectIsFollowedWithGet()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, absolute);
        FakeHttpServer server;
        const QByteArray target = absolute ? server.url("/api/target?v=2").toUtf8() : QByteArray("target?v=2");
        server.setAnswer("/api/start", FakeHttpAnswer::redirect(target));
        server.setAnswer("/api/target", FakeHttpAnswer::ok("final"));
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        if (method == "POST") {
            client.post(server.url("/api/start"), R"({"a":"b"})");
        } else {
            client.get(server.url("/api/start"));
        }

        QVERIFY(spy.wait());
        QCOMPARE(recorder.outcomes.size(), 1);
        QCOMPARE(recorder.outcomes[0].body, QByteArray("final"));
        const QList<FakeHttpRequest> requests = server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, method);
        QCOMPARE(requests[1].method, QByteArray("GET"));
        QCOMPARE(requests[1].target, QByteArray("/api/target?v=2"));
        QVERIFY(requests[1].body.isEmpty());
        QVERIFY(log.contains("Redirect"));
    }

    void testRedirectChainStopsAtTheHopLimit()
    {
        FakeHttpServer server;
        // Every hop leads on; the hop count must survive the client's own follow-up requests.
        for (int hop = 0; hop < 10; ++hop) {
            server.setAnswer("/hop" + QByteArray::number(hop),
                             FakeHttpAnswer::redirect("/hop" + QByteArray::number(hop + 1)));
        }
        QtHttpGet client;
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.get(server.url("/hop0"));

        QTRY_COMPARE(server.requestCount(), QtHttpGet::maxRedirects + 1);
        QVERIFY(!spy.wait(300));
        QCOMPARE(server.requestCount(), QtHttpGet::maxRedirects + 1);

        // A new request by the user starts counting afresh.
        server.clearRequests();
        server.setAnswer("/hop2", FakeHttpAnswer::ok("reached"));
        client.get(server.url("/hop0"));
        QVERIFY(spy.wait());
        QCOMPARE(server.requestCount(), 3);
    }

    void testBrokenTransferAfterOkGivesTwoFailedResults()
    {
        FakeHttpServer server;
        server.setAnswer("/cut", FakeHttpAnswer::ok(QByteArray(4000, 'x')).cutAfter(100));
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.get(server.url("/cut"));

        QTRY_COMPARE(spy.count(), 2);
        QVERIFY(recorder.outcomes[0].error != QNetworkReply::NoError);
        QVERIFY(recorder.outcomes[1].error != QNetworkReply::NoError);
        QCOMPARE(recorder.outcomes[0].reportsBefore, 1);
        QCOMPARE(log.count(notInitialized), 1);
    }

    void testNewRequestAbandonsTheRunningOne()
    {
        FakeHttpServer server;
        server.setAnswer("/slow", FakeHttpAnswer::ok("slow").delayedBy(200));
        server.setAnswer("/fast", FakeHttpAnswer::ok("fast"));
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.get(server.url("/slow"));
        QSignalSpy requests(&server, &FakeHttpServer::requestReceived);
        QVERIFY(requests.wait());
        client.get(server.url("/fast"));

        QVERIFY(spy.wait());
        QVERIFY(!spy.wait(400));
        QCOMPARE(recorder.outcomes.size(), 1);
        QCOMPARE(recorder.outcomes[0].body, QByteArray("fast"));
        // The abandoned request is no failure of ours to report.
        QCOMPARE(log.count(notInitialized), 0);
    }

    void testEmitResultHandsOnTheRunningReply()
    {
        FakeHttpServer server;
        server.setAnswer("/later", FakeHttpAnswer::ok("done").delayedBy(100));
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);

        client.emitResult();
        QCOMPARE(recorder.outcomes.size(), 0);

        client.get(server.url("/later"));
        client.emitResult();
        QCOMPARE(recorder.outcomes.size(), 1);
        QVERIFY(recorder.outcomes[0].running);
        QCOMPARE(recorder.outcomes[0].error, QNetworkReply::NoError);

        QTRY_COMPARE(recorder.outcomes.size(), 2);
        QCOMPARE(recorder.outcomes[1].body, QByteArray("done"));
    }

    void testAbortEndsARunningRequestWithOneCancelledResult()
    {
        FakeHttpServer server;
        server.setAnswer("/never", FakeHttpAnswer::silent());
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.abort(); // idle: nothing
        QCOMPARE(spy.count(), 0);

        client.get(server.url("/never"));
        QSignalSpy requests(&server, &FakeHttpServer::requestReceived);
        QVERIFY(requests.wait());
        client.abort();

        QCOMPARE(recorder.outcomes.size(), 1);
        QCOMPARE(recorder.outcomes[0].error, QNetworkReply::OperationCanceledError);
        QVERIFY(!spy.wait(300));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(log.count(notInitialized), 0);

        client.abort(); // finished: nothing
        QCOMPARE(spy.count(), 1);
    }

    void testAbortAfterFinishDoesNothing()
    {
        FakeHttpServer server;
        server.setAnswer("/ok", FakeHttpAnswer::ok("x"));
        QtHttpGet client;
        QSignalSpy spy(&client, &QtHttpGet::result);
        client.get(server.url("/ok"));
        QVERIFY(spy.wait());

        client.abort();

        QCOMPARE(spy.count(), 1);
    }
};

HALLMUREK_REGISTER_TEST(TestQtHttpGet);
#include "testqthttpget.moc"
