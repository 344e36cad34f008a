#include <memory>

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "services/raven.h"
#include "support/fakesentry.h"
#include "support/logcapture.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(FakeHttpServer::Mode)

namespace
{

const QString culprit = QStringLiteral("utils/qthttpget in onError at 16");
const QString storePath = QStringLiteral("/api/42/store/");
const QString sentryAnswer = QStringLiteral(R"({"id":"fc6d8c0c43fc4630ad850ee518f1b9d0"})");
const QString notInitialized = QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");
const QString sentLine = QStringLiteral("Sentry log ID ");
const QString failedLine = QStringLiteral("Failed to send log to sentry: [");

// The fields of an X-Sentry-Auth header, in the order they were sent.
QList<QPair<QString, QString>> authFields(const QByteArray& header)
{
    QList<QPair<QString, QString>> fields;
    const QString text = QString::fromUtf8(header);
    if (!text.startsWith(QLatin1String("Sentry "))) {
        return fields;
    }
    const QStringList parts = text.mid(7).split(QLatin1Char(','));
    for (const QString& part : parts) {
        const int equals = part.indexOf(QLatin1Char('='));
        fields.append({part.left(equals), part.mid(equals + 1)});
    }
    return fields;
}

// "key=value" entries; the split is at the first "=", so either side may be empty.
void setGlobalTags(const QStringList& entries)
{
    for (const QString& entry : entries) {
        const int equals = entry.indexOf(QLatin1Char('='));
        Raven::instance()->setGlobalTag(entry.left(equals), entry.mid(equals + 1));
    }
}

bool captureAndWait(FakeSentry& sentry, const QJsonObject& extra = QJsonObject(),
                    const QJsonObject& tags = QJsonObject())
{
    QSignalSpy received(&sentry, &FakeSentry::eventReceived);
    Raven::capture(3, culprit, QStringLiteral("Http error: HostNotFoundError"), extra, tags);
    if (!received.wait()) {
        return false;
    }
    // Settles the reply while the server still runs, so no later test inherits it.
    Raven::instance()->waitForIdle();
    return true;
}

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class TestRaven final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void instanceIsOneParentlessObjectOnThisThread();
    void dsnGivesStoreAddress_data();
    void dsnGivesStoreAddress();
    void eventReachesServerWithHeaders_data();
    void eventReachesServerWithHeaders();
    void tagsAndExtra_data();
    void tagsAndExtra();
    void captureOnWorkerThreadIsSentByReporterThread();
    void failedSendIsLogged_data();
    void failedSendIsLogged();
    void longAnswerIsLoggedOnOneShortLine();
    void certificateIsVerified_data();
    void certificateIsVerified();
    void redirectRepostsSameReport_data();
    void redirectRepostsSameReport();
    void redirectToOwnAddressIsFinal();
    void redirectChainIsCutPerReport_data();
    void redirectChainIsCutPerReport();
    void redirectFromTlsToPlainIsRefused();
    void waitForIdleWithNothingPendingLogsNothing();
    void waitForIdleEndsWithLastReport_data();
    void waitForIdleEndsWithLastReport();
    void waitForIdleRefusesRecursion();
    void waitForIdleGivesUpAfterTimeout();
    void levelNames_data();
    void levelNames();
    void levelFromSyslog_data();
    void levelFromSyslog();
    void ipAddressIsFirstNonLoopbackIpv4_data();
    void ipAddressIsFirstNonLoopbackIpv4();
    void locationInfo();
};

void TestRaven::init()
{
    Raven::createTestInstance();
}

void TestRaven::cleanupTestCase()
{
    Raven::createTestInstance();
}

void TestRaven::instanceIsOneParentlessObjectOnThisThread()
{
    Raven* raven = Raven::instance();
    QCOMPARE(Raven::instance(), raven);
    QCOMPARE(raven->parent(), nullptr);
    QCOMPARE(raven->thread(), QThread::currentThread());
}

void TestRaven::dsnGivesStoreAddress_data()
{
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("storeUrl");
    QTest::addColumn<QStringList>("log");

    const QStringList ready{QStringLiteral("Raven client is ready.")};
    const QString keys = QStringLiteral("0123456789abcdef0123456789abcdef:fedcba9876543210fedcba9876543210@");

    QTest::newRow("project only") << "https://" + keys + "sentry.example.test/12" << true
                                  << "https://sentry.example.test/api/12/store/" << ready;
    QTest::newRow("path prefix") << "https://" + keys + "sentry.example.test/sentry/12" << true
                                 << "https://sentry.example.test/sentry/api/12/store/" << ready;
    QTest::newRow("other port") << "https://" + keys + "sentry.example.test:9000/12" << true
                                << "https://sentry.example.test:9000/api/12/store/" << ready;
    QTest::newRow("port 80") << "http://" + keys + "sentry.example.test:80/12" << true
                             << "http://sentry.example.test/api/12/store/" << ready;
    QTest::newRow("no keys") << "https://sentry.example.test/7" << true << "https://sentry.example.test/api/7/store/"
                             << ready;
    QTest::newRow("ipv6 host with port") << "http://" + keys + "[::1]:9000/3" << true
                                         << "http://[::1]:9000/api/3/store/" << ready;
    QTest::newRow("port out of range") << "https://" + keys + "sentry.example.test:99999/12" << false << QString()
                                       << QStringList();
    QTest::newRow("blank in host") << "https://" + keys + "sentry example.test/12" << false << QString()
                                   << QStringList();
    QTest::newRow("empty") << QString() << true << QString()
                           << QStringList{QStringLiteral("Raven client is disabled.")};
}

void TestRaven::dsnGivesStoreAddress()
{
    QFETCH(QString, dsn);
    QFETCH(bool, accepted);
    QFETCH(QString, storeUrl);
    QFETCH(QStringList, log);

    LogCapture capture;
    QCOMPARE(Raven::instance()->initialize(dsn), accepted);
    QCOMPARE(Raven::instance()->storeUrl(), storeUrl);
    QCOMPARE(capture.messages(), log);

    if (storeUrl.isEmpty()) {
        capture.clear();
        Raven::capture(3, culprit, QStringLiteral("dropped"));
        QCOMPARE(capture.messages(), QStringList{notInitialized});
    }
}

void TestRaven::eventReachesServerWithHeaders_data()
{
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<QString>("secretKey");

    QTest::newRow("with keys") << "0123456789abcdef0123456789abcdef"
                               << "fedcba9876543210fedcba9876543210";
    QTest::newRow("without keys") << QString() << QString();
}

void TestRaven::eventReachesServerWithHeaders()
{
    QFETCH(QString, publicKey);
    QFETCH(QString, secretKey);

    FakeSentry sentry;
    Raven* raven = Raven::instance();
    QVERIFY(raven->initialize(sentry.dsn(QStringLiteral("/42"), publicKey, secretKey)));
    raven->setUserField(QStringLiteral("login"), QStringLiteral("anna"));
    raven->setUserField(QStringLiteral("ip_address"), QStringLiteral("6.6.6.6"));
    LogCapture capture;

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(captureAndWait(sentry));
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    QCOMPARE(sentry.events().size(), 1);
    const FakeSentry::Event event = sentry.events().first();
    QCOMPARE(event.target, storePath.toUtf8());
    QCOMPARE(event.contentType, QByteArray("application/json"));
    QCOMPARE(event.userAgent, QByteArray("Raven-Qt/0.2"));
    QVERIFY(sentry.server().lastRequest().body.contains("\n    \"level\": \"error\""));

    const auto fields = authFields(event.auth);
    QCOMPARE(fields.size(), 5);
    QCOMPARE(fields.at(0), qMakePair(QStringLiteral("sentry_version"), QStringLiteral("5")));
    QCOMPARE(fields.at(1), qMakePair(QStringLiteral("sentry_client"), QStringLiteral("Raven-Qt/0.2")));
    QCOMPARE(fields.at(2).first, QStringLiteral("sentry_timestamp"));
    const qint64 sentAt = fields.at(2).second.toLongLong();
    QVERIFY(sentAt >= before && sentAt <= after);
    QCOMPARE(fields.at(3), qMakePair(QStringLiteral("sentry_key"), publicKey));
    QCOMPARE(fields.at(4), qMakePair(QStringLiteral("sentry_secret"), secretKey));

    const QJsonObject json = event.json;
    const QString id = json.value("event_id").toString();
    QVERIFY2(
        QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$").match(id).hasMatch(),
        qPrintable(id));
    const QString timestamp = json.value("timestamp").toString();
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(timestamp).hasMatch(),
             qPrintable(timestamp));
    const QDateTime stamped = QDateTime::fromString(timestamp, QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    QVERIFY(qAbs(stamped.secsTo(QDateTime::currentDateTime())) <= 60);
    QCOMPARE(json.value("level").toString(), QStringLiteral("error"));
    QCOMPARE(json.value("culprit").toString(), culprit);
    QCOMPARE(json.value("message").toString(), QStringLiteral("Http error: HostNotFoundError"));
    QCOMPARE(json.value("logger").toString(), QStringLiteral("Raven-Qt"));
    QCOMPARE(json.value("platform").toString(), QStringLiteral("C++/Qt"));
    QCOMPARE(json.value("server_name").toString(), QHostInfo::localHostName());
    const QJsonObject user = json.value("user").toObject();
    QCOMPARE(user.value("login").toString(), QStringLiteral("anna"));
    QCOMPARE(user.value("ip_address").toString(), Raven::ipAddressFrom(QNetworkInterface::allAddresses()));
    QVERIFY(!json.contains("tags"));
    QVERIFY(!json.contains("extra"));

    QTRY_VERIFY(capture.contains(sentLine + sentryAnswer));
}

void TestRaven::tagsAndExtra_data()
{
    QTest::addColumn<QStringList>("globalTags");
    QTest::addColumn<QJsonObject>("callerTags");
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QJsonObject>("expectedTags");

    QTest::newRow("none") << QStringList() << QJsonObject() << QJsonObject() << QJsonObject();
    QTest::newRow("global wins over caller")
        << QStringList{"ENV=Produkcja", "Version=1.6.5.0"} << QJsonObject{{"ENV", "Test"}, {"Module", "db"}}
        << QJsonObject() << QJsonObject{{"ENV", "Produkcja"}, {"Version", "1.6.5.0"}, {"Module", "db"}};
    QTest::newRow("later global replaces earlier") << QStringList{"ENV=Test", "ENV=Produkcja"} << QJsonObject()
                                                   << QJsonObject() << QJsonObject{{"ENV", "Produkcja"}};
    QTest::newRow("empty key or value ignored")
        << QStringList{"=Produkcja", "ENV="} << QJsonObject() << QJsonObject() << QJsonObject();
    QTest::newRow("extra passed unchanged")
        << QStringList() << QJsonObject{{"Module", "db"}}
        << QJsonObject{{"attempt", 2}, {"reply", QJsonObject{{"status", 404}, {"cut", true}}}}
        << QJsonObject{{"Module", "db"}};
}

void TestRaven::tagsAndExtra()
{
    QFETCH(QStringList, globalTags);
    QFETCH(QJsonObject, callerTags);
    QFETCH(QJsonObject, extra);
    QFETCH(QJsonObject, expectedTags);

    FakeSentry sentry;
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    setGlobalTags(globalTags);

    QVERIFY(captureAndWait(sentry, extra, callerTags));

    const QJsonObject json = sentry.events().first().json;
    QCOMPARE(json.contains("tags"), !expectedTags.isEmpty());
    QCOMPARE(json.value("tags").toObject(), expectedTags);
    QCOMPARE(json.contains("extra"), !extra.isEmpty());
    QCOMPARE(json.value("extra").toObject(), extra);
}

void TestRaven::captureOnWorkerThreadIsSentByReporterThread()
{
    FakeSentry sentry;
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    QSignalSpy received(&sentry, &FakeSentry::eventReceived);
    LogCapture capture;

    std::unique_ptr<QThread> worker(
        QThread::create([] { Raven::capture(3, culprit, QStringLiteral("from a posting worker")); }));
    worker->start();
    // This thread runs no events while it waits, so a caller that waited for the reporter would hang here.
    QVERIFY(worker->wait(10000));
    QCOMPARE(sentry.events().size(), 0);

    QVERIFY(received.wait());
    QCOMPARE(sentry.events().first().json.value("message").toString(), QStringLiteral("from a posting worker"));
    QTRY_VERIFY(capture.contains(sentLine + sentryAnswer));
    // A network manager used across threads would complain.
    QCOMPARE(capture.messages(QtWarningMsg), QStringList());
}

void TestRaven::failedSendIsLogged_data()
{
    QTest::addColumn<int>("status"); // 0: nothing listens on the port
    QTest::addColumn<QString>("expected");

    QTest::newRow("not found") << 404 << failedLine + "ContentNotFoundError]:no such project";
    QTest::newRow("server error") << 500 << failedLine + "InternalServerError]:no such project";
    QTest::newRow("refused") << 0 << failedLine + "ConnectionRefusedError]:";
}

void TestRaven::failedSendIsLogged()
{
    QFETCH(int, status);
    QFETCH(QString, expected);

    FakeSentry sentry;
    sentry.server().setDefaultAnswer(FakeHttpAnswer::withStatus(status, "no such project"));
    const QString dsn =
        status == 0 ? QStringLiteral("http://key:secret@127.0.0.1:%1/42").arg(closedPort()) : sentry.dsn();
    QVERIFY(Raven::instance()->initialize(dsn));
    LogCapture capture;

    Raven::capture(3, culprit, QStringLiteral("lost"));

    QTRY_VERIFY(capture.contains(expected));
    QVERIFY(!capture.anyStartsWith(sentLine));
}

void TestRaven::longAnswerIsLoggedOnOneShortLine()
{
    QByteArray mebibyte;
    while (mebibyte.size() < 1024 * 1024) {
        mebibyte += "{\"id\":\"fc6d8c0c43fc4630ad850ee518f1b9d0\"}\r\n";
    }
    FakeSentry sentry;
    sentry.server().setDefaultAnswer(FakeHttpAnswer::ok(mebibyte));
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    LogCapture capture;

    Raven::capture(3, culprit, QStringLiteral("long answer"));

    QTRY_VERIFY(capture.anyStartsWith(sentLine));
    const QStringList lines = capture.messages().filter(QRegularExpression("^" + sentLine));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().size() <= sentLine.size() + 1100, qPrintable(QString::number(lines.first().size())));
    QVERIFY(!lines.first().contains('\n') && !lines.first().contains('\r'));
    QVERIFY(lines.first().startsWith(sentLine + R"({"id":"fc6d8c0c43fc4630ad850ee518f1b9d0"}\r\n{"id")"));
}

void TestRaven::certificateIsVerified_data()
{
    QTest::addColumn<FakeHttpServer::Mode>("mode");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("trusted certificate") << FakeHttpServer::Mode::Tls << true;
    QTest::newRow("untrusted certificate") << FakeHttpServer::Mode::UntrustedTls << false;
}

void TestRaven::certificateIsVerified()
{
    QFETCH(FakeHttpServer::Mode, mode);
    QFETCH(bool, delivered);

    FakeSentry sentry(mode);
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    QVERIFY(Raven::instance()->storeUrl().startsWith(QLatin1String("https://")));
    LogCapture capture;

    Raven::capture(3, culprit, QStringLiteral("over TLS"));

    if (delivered) {
        QTRY_VERIFY(capture.contains(sentLine + sentryAnswer));
        QCOMPARE(sentry.events().size(), 1);
    } else {
        QTRY_VERIFY(capture.anyStartsWith(failedLine + "SslHandshakeFailedError]:"));
        QCOMPARE(sentry.events().size(), 0);
    }
}

void TestRaven::redirectRepostsSameReport_data()
{
    QTest::addColumn<bool>("relative");

    QTest::newRow("absolute location") << false;
    QTest::newRow("relative location") << true;
}

void TestRaven::redirectRepostsSameReport()
{
    QFETCH(bool, relative);

    FakeSentry sentry;
    const QString moved = QStringLiteral("/relay/api/42/store/");
    const QString location = relative ? moved : sentry.server().url(moved);
    sentry.server().setAnswer(storePath.toUtf8(), FakeHttpAnswer::redirect(location.toUtf8()));
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    LogCapture capture;

    Raven::capture(3, culprit, QStringLiteral("redirected"));

    QTRY_VERIFY(capture.contains(sentLine + sentryAnswer));
    const QList<FakeHttpRequest> requests = sentry.server().requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).method, QByteArray("POST"));
    QCOMPARE(requests.at(1).target, moved.toUtf8());
    QCOMPARE(requests.at(1).body, requests.at(0).body);
    QCOMPARE(requests.at(1).header("X-Sentry-Auth"), requests.at(0).header("X-Sentry-Auth"));
    QCOMPARE(capture.count(sentLine + sentryAnswer), 1);

    // The report was settled under its one id: nothing is left to wait for.
    capture.clear();
    Raven::instance()->waitForIdle();
    QCOMPARE(capture.messages(), QStringList());
}

void TestRaven::redirectToOwnAddressIsFinal()
{
    FakeSentry sentry;
    sentry.server().setAnswer(storePath.toUtf8(), FakeHttpAnswer::redirect(sentry.server().url(storePath).toUtf8()));
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    LogCapture capture;

    Raven::capture(3, culprit, QStringLiteral("loop"));

    QTRY_VERIFY(capture.contains(failedLine + "TooManyRedirectsError]:"));
    QCOMPARE(sentry.server().requestCount(), 1);
    QVERIFY(!capture.anyStartsWith(sentLine));
}

void TestRaven::redirectChainIsCutPerReport_data()
{
    QTest::addColumn<int>("hops");

    QTest::newRow("at the limit") << Raven::maxRedirects;
    QTest::newRow("past the limit") << Raven::maxRedirects + 1;
}

void TestRaven::redirectChainIsCutPerReport()
{
    QFETCH(int, hops);

    FakeSentry sentry;
    QByteArray from = storePath.toUtf8();
    for (int hop = 1; hop <= hops; ++hop) {
        const QByteArray to = "/hop" + QByteArray::number(hop) + "/store/";
        sentry.server().setAnswer(from, FakeHttpAnswer::redirect(to));
        from = to;
    }
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    LogCapture capture;

    // Two reports at once: each has its own count of hops.
    Raven::capture(3, culprit, QStringLiteral("first"));
    Raven::capture(3, culprit, QStringLiteral("second"));

    const bool delivered = hops <= Raven::maxRedirects;
    const QString outcome = delivered ? sentLine + sentryAnswer : failedLine + "TooManyRedirectsError]:";
    QTRY_COMPARE(capture.count(outcome), 2);
    QCOMPARE(sentry.server().requestCount(), 2 * (qMin(hops, Raven::maxRedirects) + 1));
    QCOMPARE(capture.anyStartsWith(failedLine), !delivered);
}

void TestRaven::redirectFromTlsToPlainIsRefused()
{
    FakeSentry sentry(FakeHttpServer::Mode::Tls);
    FakeHttpServer plain;
    sentry.server().setAnswer(storePath.toUtf8(), FakeHttpAnswer::redirect(plain.url(storePath).toUtf8()));
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    LogCapture capture;

    Raven::capture(3, culprit, QStringLiteral("keys stay encrypted"));

    QTRY_VERIFY(capture.contains(failedLine + "InsecureRedirectError]:"));
    QCOMPARE(plain.requestCount(), 0);
}

void TestRaven::waitForIdleWithNothingPendingLogsNothing()
{
    FakeSentry sentry;
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    LogCapture capture;

    Raven::instance()->waitForIdle();

    QCOMPARE(capture.messages(), QStringList());
}

void TestRaven::waitForIdleEndsWithLastReport_data()
{
    QTest::addColumn<int>("answerDelay");

    QTest::newRow("answered at once") << 0;
    QTest::newRow("answered late") << 300;
}

void TestRaven::waitForIdleEndsWithLastReport()
{
    QFETCH(int, answerDelay);

    FakeSentry sentry;
    sentry.server().setDefaultAnswer(FakeHttpAnswer::ok(sentryAnswer.toUtf8()).delayedBy(answerDelay));
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    Raven::capture(3, culprit, QStringLiteral("pending"));
    LogCapture capture;

    Raven::instance()->waitForIdle();

    QCOMPARE(sentry.events().size(), 1);
    QVERIFY(capture.contains(sentLine + sentryAnswer));
    const QRegularExpressionMatch took =
        QRegularExpression("^Raven client finished, took (-?\\d+) ms$").match(capture.messages().last());
    QVERIFY2(took.hasMatch(), qPrintable(capture.messages().last()));
    const int ms = took.captured(1).toInt();
    QVERIFY2(ms >= answerDelay / 2 && ms < Raven::idleTimeoutMs, qPrintable(took.captured(0)));
}

void TestRaven::waitForIdleRefusesRecursion()
{
    FakeSentry sentry;
    sentry.server().setDefaultAnswer(FakeHttpAnswer::ok(sentryAnswer.toUtf8()).delayedBy(300));
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    Raven::capture(3, culprit, QStringLiteral("pending"));
    LogCapture capture;

    // Runs inside the outer wait, which holds until the server's late answer.
    QTimer::singleShot(0, &sentry, [] { Raven::instance()->waitForIdle(); });
    Raven::instance()->waitForIdle();

    QCOMPARE(capture.messages(QtCriticalMsg), QStringList{QStringLiteral("Recursive call Raven::waitForIdle")});
    QVERIFY(capture.contains(sentLine + sentryAnswer));
    QVERIFY(capture.anyStartsWith(QStringLiteral("Raven client finished, took ")));
}

void TestRaven::waitForIdleGivesUpAfterTimeout()
{
    FakeSentry sentry;
    sentry.server().setDefaultAnswer(FakeHttpAnswer::silent());
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    QSignalSpy received(&sentry, &FakeSentry::eventReceived);
    Raven::capture(3, culprit, QStringLiteral("never answered"));
    QVERIFY(received.wait());
    LogCapture capture;

    QElapsedTimer elapsed;
    elapsed.start();
    Raven::instance()->waitForIdle();

    QVERIFY(elapsed.elapsed() >= Raven::idleTimeoutMs - 50);
    QCOMPARE(capture.messages(), QStringList{QStringLiteral("Raven loop ended on timeout.")});
}

void TestRaven::levelNames_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("warnings");

    QTest::newRow("0") << 0 << "debug" << 0;
    QTest::newRow("1") << 1 << "info" << 0;
    QTest::newRow("2") << 2 << "warning" << 0;
    QTest::newRow("3") << 3 << "error" << 0;
    QTest::newRow("4") << 4 << "fatal" << 0;
    QTest::newRow("5") << 5 << "error" << 1;
    QTest::newRow("7") << 7 << "error" << 1;
    QTest::newRow("-1") << -1 << "error" << 1;
}

void TestRaven::levelNames()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QFETCH(int, warnings);

    LogCapture capture;
    QCOMPARE(Raven::levelName(level), name);
    QCOMPARE(capture.count(QStringLiteral("Wrong sentry log level, default to error.")), warnings);
    QCOMPARE(capture.messages(QtDebugMsg).size(), warnings);
}

void TestRaven::levelFromSyslog_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("level");

    const QList<QPair<int, int>> table = {{-1, 0}, {0, 4}, {1, 3}, {2, 3}, {3, 3},
                                          {4, 2},  {5, 1}, {6, 1}, {7, 0}, {100, 0}};
    for (const auto& row : table) {
        QTest::addRow("%d", row.first) << row.first << row.second;
    }
}

void TestRaven::levelFromSyslog()
{
    QFETCH(int, priority);
    QFETCH(int, level);

    QCOMPARE(Raven::levelFromSyslog(priority), level);
}

void TestRaven::ipAddressIsFirstNonLoopbackIpv4_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("ipAddress");

    QTest::newRow("none") << QStringList() << "0.0.0.0";
    QTest::newRow("loopback only") << QStringList{"127.0.0.1", "127.0.1.1", "::1"} << "0.0.0.0";
    QTest::newRow("ipv6 only") << QStringList{"::1", "fe80::1", "2001:db8::7"} << "0.0.0.0";
    QTest::newRow("first ipv4 after loopback and ipv6")
        << QStringList{"127.0.0.1", "2001:db8::7", "192.168.1.20", "10.0.0.5"} << "192.168.1.20";
}

void TestRaven::ipAddressIsFirstNonLoopbackIpv4()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, ipAddress);

    QList<QHostAddress> list;
    for (const QString& address : addresses) {
        list.append(QHostAddress(address));
    }
    QCOMPARE(Raven::ipAddressFrom(list), ipAddress);
}

void TestRaven::locationInfo()
{
    QCOMPARE(Raven::locationInfo("a", "f", 16), QStringLiteral("a in f at 16"));
    QCOMPARE(Raven::locationInfo("db/databaseupdater", "onCheckResult", 97),
             QStringLiteral("db/databaseupdater in onCheckResult at 97"));
}

HALLMUREK_REGISTER_TEST(TestRaven);
#include "testraven.moc"
