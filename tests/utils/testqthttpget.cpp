#include <memory>

#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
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

    void testHopLimit_data()
    {
        QTest::addColumn<int>("redirects");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("five hops are followed") << 5 << true;
        QTest::newRow("the sixth is not") << 6 << false;
    }

    void testHopLimit()
    {
        QFETCH(int, redirects);
        QFETCH(bool, delivered);
        FakeHttpServer server;
        for (int hop = 0; hop < redirects; ++hop) {
            server.setAnswer("/hop" + QByteArray::number(hop),
                             FakeHttpAnswer::redirect("/hop" + QByteArray::number(hop + 1)));
        }
        server.setAnswer("/hop" + QByteArray::number(redirects), FakeHttpAnswer::ok("reached"));
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);

        client.get(server.url("/hop0"));

        if (delivered) {
            QVERIFY(spy.wait());
            QCOMPARE(recorder.outcomes.first().body, QByteArray("reached"));
            QCOMPARE(server.requestCount(), 6);
            return;
        }
        // The asked URL and five followed hops; the sixth 302 ends it.
        QTRY_COMPARE(server.requestCount(), 6);
        QVERIFY(!spy.wait(300));
        QCOMPARE(server.requestCount(), 6);
        QCOMPARE(log.count("Redirect not followed: too many hops"), 1);

        // A new request by the user starts counting afresh.
        server.clearRequests();
        client.get(server.url("/hop1"));
        QVERIFY(spy.wait());
        QCOMPARE(recorder.outcomes.first().body, QByteArray("reached"));
        QCOMPARE(server.requestCount(), 6);
    }

    void testRedirectTargets_data()
    {
        QTest::addColumn<bool>("fromTls");
        QTest::addColumn<QString>("target"); // a server of the other kind, or a URL
        QTest::addColumn<bool>("followed");
        QTest::newRow("http to http") << false << "http" << true;
        QTest::newRow("http to https") << false << "https" << true;
        QTest::newRow("https to https") << true << "https" << true;
        QTest::newRow("https to http") << true << "http" << false;
        QTest::newRow("file") << false << "file:///etc/hostname" << false;
        QTest::newRow("ftp") << false << "ftp" << false;
        QTest::newRow("data") << false << "data:text/plain,witamy" << false;
    }

    void testRedirectTargets()
    {
        QFETCH(bool, fromTls);
        QFETCH(QString, target);
        QFETCH(bool, followed);
        using Mode = FakeHttpServer::Mode;
        FakeHttpServer start(fromTls ? Mode::Tls : Mode::Plain);
        FakeHttpServer other(target == "https" ? Mode::Tls : Mode::Plain);
        other.setAnswer("/target", FakeHttpAnswer::ok("arrived"));
        QString location = target;
        if (target == "http" || target == "https") {
            location = other.url("/target");
        } else if (target == "ftp") {
            location = QStringLiteral("ftp://127.0.0.1:%1/target").arg(other.port());
        }
        start.setAnswer("/start", FakeHttpAnswer::redirect(location.toUtf8()));
        LogCapture log;
        QtHttpGet client;
        ResultRecorder recorder(client, log);
        QSignalSpy spy(&client, &QtHttpGet::result);
        QSignalSpy redirected(&start, &FakeHttpServer::requestReceived);

        client.get(start.url("/start"));

        if (followed) {
            QVERIFY(spy.wait());
            QCOMPARE(recorder.outcomes.size(), 1);
            QCOMPARE(recorder.outcomes.first().body, QByteArray("arrived"));
            QCOMPARE(other.requestCount(), 1);
            QCOMPARE(log.count("Redirect not followed"), 0);
            return;
        }
        QVERIFY(redirected.wait());
        QVERIFY(!spy.wait(500));
        QCOMPARE(other.requestCount(), 0);
        const QStringList refusals = log.messages(QtDebugMsg).filter("Redirect not followed");
        QCOMPARE(refusals.size(), 1);
        QCOMPARE(refusals.first(), QStringLiteral("Redirect not followed: to ") + QUrl(location).scheme());
        QCOMPARE(log.count(notInitialized), 0);
    }

    void testReleasedWhenDestroyedInItsOwnResult_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::newRow("200") << QByteArray("/ok") << QNetworkReply::NoError;
        QTest::newRow("404") << QByteArray("/missing") << QNetworkReply::ContentNotFoundError;
        QTest::newRow("followed redirect") << QByteArray("/moved") << QNetworkReply::NoError;
        QTest::newRow("200 cut short") << QByteArray("/cut") << QNetworkReply::RemoteHostClosedError;
    }

    void testReleasedWhenDestroyedInItsOwnResult()
    {
        QFETCH(QByteArray, path);
        QFETCH(QNetworkReply::NetworkError, error);
        FakeHttpServer server;
        server.setAnswer("/ok", FakeHttpAnswer::ok("fine"));
        server.setAnswer("/moved", FakeHttpAnswer::redirect("/ok"));
        server.setAnswer("/cut", FakeHttpAnswer::ok(QByteArray(4000, 'x')).cutAfter(100));
        LogCapture log;
        auto* client = new QtHttpGet;
        QPointer<QNetworkReply> reply;
        QPointer<QNetworkAccessManager> manager;
        QList<QNetworkReply::NetworkError> errors;
        QObject::connect(client, &QtHttpGet::result, [&](QNetworkReply* answered) {
            reply = answered;
            manager = answered->manager();
            errors.append(answered->error());
            delete client;
        });
        QSignalSpy destroyed(client, &QObject::destroyed);

        client->get(server.url(QString::fromLatin1(path)));

        QVERIFY(destroyed.wait());
        QCOMPARE(errors, QList<QNetworkReply::NetworkError>{error});
        QTRY_VERIFY(reply.isNull() && manager.isNull());
        // Nor is the reply pulled down under itself: Qt would say so.
        QCOMPARE(log.messages(QtWarningMsg), QStringList());
    }

    void testReleasedOnAWorkerThreadThatEndsAfterItsResult()
    {
        FakeHttpServer server;
        server.setAnswer("/ok", FakeHttpAnswer::ok("fine"));
        const QString url = server.url("/ok");
        QPointer<QNetworkReply> reply;
        QPointer<QNetworkAccessManager> manager;
        QByteArray body;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            QtHttpGet client;
            QEventLoop loop;
            QObject::connect(&client, &QtHttpGet::result, &loop, [&](QNetworkReply* answered) {
                reply = answered;
                manager = answered->manager();
                body = answered->readAll();
                loop.quit();
            });
            client.get(url);
            loop.exec();
        }));
        worker->start();

        QVERIFY(QTest::qWaitFor([&] { return worker->isFinished(); }, 30000));
        QVERIFY(worker->wait());
        QCOMPARE(body, QByteArray("fine"));
        QVERIFY(reply.isNull());
        QVERIFY(manager.isNull());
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
