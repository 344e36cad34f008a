#include <algorithm>
#include <functional>
#include <memory>

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "db/database.h"
#include "services/apiurls.h"
#include "services/posttoapi.h"
#include "services/raven.h"
#include "services/statisticssender.h"
#include "support/fakehttpserver.h"
#include "support/logcapture.h"
#include "support/queuedreports.h"
#include "support/statisticsrecorder.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "utils/clock.h"

using Send = std::function<void()>;
Q_DECLARE_METATYPE(Send)

namespace
{
const QByteArray homePath = "/home";
const QByteArray searchPath = "/api_desktop/usage/search.php";
const QByteArray recipeGroupPath = "/api_desktop/usage/recipe_group.php";
const QByteArray success = R"({"status":"success"})";
const QString reportDate = QStringLiteral("2024-03-03 21:07:05");
const QString noAddress = QStringLiteral("Queued usage report has no address, not sent");
const int noPasses = 3600000;

// The body a search report made by these tests carries: no key is stored unless a test stores one.
QByteArray searchBody(const QString& phrase, const QString& window = QStringLiteral(" "),
                      const QString& type = QStringLiteral("drug_list"))
{
    const QJsonObject report{
        {"app_key", ""}, {"phrase", phrase}, {"window", window}, {"type", type}, {"search_date", reportDate}};
    return QJsonDocument(report).toJson(QJsonDocument::Compact);
}

// What tells one report from another in these tests: the search phrase, or the recipe group.
QString markerOf(const QByteArray& body)
{
    const QJsonObject report = QJsonDocument::fromJson(body).object();
    if (report.contains("group_id")) {
        return QStringLiteral("group %1").arg(report.value("group_id").toInt());
    }
    return report.value("phrase").toString();
}
} // namespace

class TestStatisticsSender final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void testReportBuilders_data();
    void testReportBuilders();
    void testQueueDrainsOnePassThenByChain();
    void testRefusedQueuedReportGoesToTheEnd();
    void testPassOverUnusableRecords();
    void testFaultyServiceLosesAndRepeatsNothing();
    void testReportsInFlightAtQuitAreQueued_data();
    void testReportsInFlightAtQuitAreQueued();
    void testBurstLeavesNoThreadOrConnection();
    void testBrokenQueueLosesOnlyFailedReports_data();
    void testBrokenQueueLosesOnlyFailedReports();

private:
    QList<FakeHttpRequest> posts(const QByteArray& path = QByteArray()) const;
    QStringList postedMarkers() const;

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<FakeHttpServer> m_server;
};

void TestStatisticsSender::init()
{
    Raven::createTestInstance();
    m_folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Schema::None);
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->errorString()));
    Database::createStatisticsTable();
    m_server = std::make_unique<FakeHttpServer>();
    m_server->setAnswer(homePath, FakeHttpAnswer::ok("<html>Witamy</html>"));
    m_server->setAnswer(searchPath, FakeHttpAnswer::ok(success));
    QSettings().setValue("homePageUrl", m_server->url(QString::fromLatin1(homePath)));
    QSettings().setValue("apiDesktopUrl", m_server->baseUrl());
    ApiUrls::reloadForTest();
    PostToAPI::setTimeoutsForTest(1500, 3000);
    // Queue passes only where a test asks for them.
    StatisticsSender::setQueueIntervalForTest(noPasses);
    Clock::setNowForTest(QDateTime(QDate(2024, 3, 3), QTime(21, 7, 5)));
}

void TestStatisticsSender::cleanup()
{
    StatisticsSender::resetForTest();
    StatisticsSender::setRecorderForTest({});
    StatisticsSender::setQueueIntervalForTest(0);
    PostToAPI::setTimeoutsForTest(0, 0);
    Clock::setNowForTest(QDateTime());
    m_server.reset();
    m_folder.reset();
    QSettings().clear();
    ApiUrls::reloadForTest();
}

QList<FakeHttpRequest> TestStatisticsSender::posts(const QByteArray& path) const
{
    QList<FakeHttpRequest> found;
    for (const FakeHttpRequest& request : m_server->requests()) {
        if (request.method == "POST" && (path.isEmpty() || request.path() == path)) {
            found.append(request);
        }
    }
    return found;
}

QStringList TestStatisticsSender::postedMarkers() const
{
    QStringList markers;
    for (const FakeHttpRequest& request : posts()) {
        markers.append(markerOf(request.body));
    }
    return markers;
}

void TestStatisticsSender::testReportBuilders_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("storedKey");
    QTest::addColumn<QJsonObject>("expected");

    const QString key = QStringLiteral("{0f8e4c1a-6b1d-4a8e-9c3e-2d7b5a1f4e90}");
    const QString otherKey = QStringLiteral("{c4a2e9d0-1b7f-4e3a-8d6c-5f0e9a8b7c61}");
    const QString search = QStringLiteral("/api_desktop/usage/search.php");
    const QString click = QStringLiteral("/api_desktop/usage/click.php");
    const QJsonObject clicked{{"app_key", key}, {"vid", "100200"}, {"click_date", reportDate}};
    auto with = [](QJsonObject object, const QJsonObject& more) {
        for (auto it = more.begin(); it != more.end(); ++it) {
            object.insert(it.key(), it.value());
        }
        return object;
    };

    QTest::newRow("drug search keeps its one-blank window")
        << Send([] { StatisticsSender::sendSearch("apap", " ", "drug_list"); }) << search << QVariant(key)
        << QJsonObject{{"app_key", key},
                       {"phrase", "apap"},
                       {"window", " "},
                       {"type", "drug_list"},
                       {"search_date", reportDate}};
    QTest::newRow("section search, key read afresh")
        << Send([] { StatisticsSender::sendSearch("ciąża \"I\" it's", "Przeciwwskazania", "tab_list"); }) << search
        << QVariant(otherKey)
        << QJsonObject{{"app_key", otherKey},
                       {"phrase", "ciąża \"I\" it's"},
                       {"window", "Przeciwwskazania"},
                       {"type", "tab_list"},
                       {"search_date", reportDate}};
    QTest::newRow("no key stored") << Send([] { StatisticsSender::sendSearch("apap", " ", "drug_list"); }) << search
                                   << QVariant()
                                   << QJsonObject{{"app_key", ""},
                                                  {"phrase", "apap"},
                                                  {"window", " "},
                                                  {"type", "drug_list"},
                                                  {"search_date", reportDate}};
    QTest::newRow("scanned code") << Send([] { StatisticsSender::sendScannedEan("5909990733828", "100200"); })
                                  << QStringLiteral("/api_desktop/usage/scanned_ean.php") << QVariant(key)
                                  << QJsonObject{{"app_key", key},
                                                 {"ean", "5909990733828"},
                                                 {"vid", "100200"},
                                                 {"scan_date", reportDate}};
    QTest::newRow("click") << Send([] { StatisticsSender::sendClick("100200", "Wyszukiwarka", "click_big_window"); })
                           << click << QVariant(key)
                           << with(clicked, {{"window", "Wyszukiwarka"}, {"type", "click_big_window"}});
    QTest::newRow("GIF click") << Send([] { StatisticsSender::sendGifClick("100200", "Decyzja 12/2023", "gif"); })
                               << click << QVariant(key)
                               << with(clicked, {{"window", "Decyzja 12/2023"}, {"type", "gif"}});
    QTest::newRow("shortcut click") << Send([] {
        StatisticsSender::sendShortcutClick("100200", "Dawkowanie", "shortcut");
    }) << click << QVariant(key) << with(clicked, {{"window", "Dawkowanie"}, {"type", "shortcut"}});
    QTest::newRow("big window click") << Send([] {
        StatisticsSender::sendBigWindowClick("-1", "Zamienniki", "click_big_window");
    }) << click << QVariant(key)
                                      << with(clicked,
                                              {{"vid", "-1"}, {"window", "Zamienniki"}, {"type", "click_big_window"}});
    QTest::newRow("small window click") << Send([] {
        StatisticsSender::sendSmallWindowClick("100200", "Ostrzeżenia", "click_small_window");
    }) << click << QVariant(key) << with(clicked, {{"window", "Ostrzeżenia"}, {"type", "click_small_window"}});
    QTest::newRow("recipe group has a number")
        << Send([] { StatisticsSender::sendRecipeGroup(12); }) << QStringLiteral("/api_desktop/usage/recipe_group.php")
        << QVariant(key) << QJsonObject{{"app_key", key}, {"group_id", 12}, {"click_date", reportDate}};
    QTest::newRow("recipe drug has a number")
        << Send([] { StatisticsSender::sendRecipeDrug(7); }) << QStringLiteral("/api_desktop/usage/recipe_drug.php")
        << QVariant(key) << QJsonObject{{"app_key", key}, {"drug_id", 7}, {"click_date", reportDate}};
    QTest::newRow("substitutes viewed") << Send([] { StatisticsSender::sendSubstituteView("tab", "-1"); })
                                        << QStringLiteral("/api_desktop/usage/substitute_view.php") << QVariant(key)
                                        << QJsonObject{{"app_key", key},
                                                       {"source", "tab"},
                                                       {"vid", "-1"},
                                                       {"view_date", reportDate}};
    QTest::newRow("substitute chosen") << Send([] { StatisticsSender::sendSubstituteClick("300400", "100200"); })
                                       << QStringLiteral("/api_desktop/usage/substitute_click.php") << QVariant(key)
                                       << QJsonObject{{"app_key", key},
                                                      {"vid_to", "300400"},
                                                      {"vid", "100200"},
                                                      {"click_date", reportDate}};
}

void TestStatisticsSender::testReportBuilders()
{
    QFETCH(Send, send);
    QFETCH(QString, path);
    QFETCH(QVariant, storedKey);
    QFETCH(QJsonObject, expected);
    if (storedKey.isValid()) {
        QSettings().setValue("app_key", storedKey);
    } else {
        QSettings().remove("app_key");
    }
    const StatisticsRecorder recorder;

    send();

    const QList<StatisticsRecorder::Report> recorded = recorder.reports();
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first().url, m_server->url(path));
    const QJsonDocument document = QJsonDocument::fromJson(recorded.first().body);
    QVERIFY(document.isObject());
    // Equal objects also have equal value types: an id sent as text would differ here.
    QCOMPARE(document.toJson(), QJsonDocument(expected).toJson());
    QVERIFY(document.object() == expected);
    QCOMPARE(recorded.first().body, QJsonDocument(expected).toJson(QJsonDocument::Compact));
}

void TestStatisticsSender::testQueueDrainsOnePassThenByChain()
{
    m_server->setAnswer(homePath, FakeHttpAnswer::ok(""));
    StatisticsSender::sendSearch("paracetamol", " ", "drug_list");
    StatisticsSender::sendSearch("zażółć \"gęślą\" it's", "Dawkowanie", "tab_list");
    StatisticsSender::sendSearch("ibuprofen", " ", "drug_list");
    StatisticsSender* sender = StatisticsSender::instance();
    QTRY_COMPARE_WITH_TIMEOUT(sender->postsInFlight(), 0, 20000);
    const QList<QByteArray> queued = queuedBodies();
    QCOMPARE(queued.size(), 3);
    QVERIFY(queued.contains(searchBody("zażółć \"gęślą\" it's", "Dawkowanie", "tab_list")));
    QVERIFY(posts().isEmpty());

    // Back online: one timer pass starts the chain; the timer is then stopped, so the rest is pulled by acceptances.
    m_server->setAnswer(homePath, FakeHttpAnswer::ok("<html>Witamy</html>"));
    connect(m_server.get(), &FakeHttpServer::requestReceived, m_server.get(), [this](int index) {
        if (m_server->requests().at(index).method == "POST") {
            StatisticsSender::setQueueIntervalForTest(noPasses);
        }
    });
    const LogCapture log;
    QSignalSpy succeeded(sender, &StatisticsSender::postingSucceed);
    StatisticsSender::setQueueIntervalForTest(1000);

    QTRY_VERIFY_WITH_TIMEOUT(posts().size() == 3 && sender->postsInFlight() == 0, 20000);
    QVERIFY(Database::isStatisticsEmpty());
    QList<QByteArray> sent;
    for (const FakeHttpRequest& request : posts()) {
        sent.append(request.body);
    }
    // Oldest first, and byte for byte what was queued.
    QCOMPARE(sent, queued);
    QCOMPARE(succeeded.count(), 3);
    QCOMPARE(log.count("Sending overdue stats"), 4);
}

void TestStatisticsSender::testRefusedQueuedReportGoesToTheEnd()
{
    m_server->setAnswer(homePath, FakeHttpAnswer::ok(""));
    StatisticsSender* sender = StatisticsSender::instance();
    const Send queueOne[] = {[] { StatisticsSender::sendRecipeGroup(5); },
                             [] { StatisticsSender::sendSearch("first", " ", "drug_list"); },
                             [] { StatisticsSender::sendSearch("second", " ", "drug_list"); }};
    int expectedRows = 0;
    for (const Send& send : queueOne) {
        send();
        ++expectedRows;
        QTRY_COMPARE_WITH_TIMEOUT(sender->postsInFlight(), 0, 20000);
        QCOMPARE(queuedReports().size(), expectedRows);
    }

    m_server->setAnswer(homePath, FakeHttpAnswer::ok("<html>Witamy</html>"));
    m_server->setAnswer(recipeGroupPath, FakeHttpAnswer::ok(R"({"status":"error","message":"Nieznana grupa"})"));
    connect(m_server.get(), &FakeHttpServer::requestReceived, m_server.get(), [this](int) {
        if (posts(recipeGroupPath).size() == 2) {
            StatisticsSender::setQueueIntervalForTest(noPasses);
        }
    });

    // A live acceptance pulls the oldest queued report, which is refused and goes behind the others.
    StatisticsSender::sendSearch("live", " ", "drug_list");
    QTRY_VERIFY_WITH_TIMEOUT(posts(recipeGroupPath).size() == 1 && sender->postsInFlight() == 0, 20000);
    QStringList markers;
    for (const QByteArray& body : queuedBodies()) {
        markers.append(markerOf(body));
    }
    QCOMPARE(markers, (QStringList{"first", "second", "group 5"}));

    StatisticsSender::setQueueIntervalForTest(1000);
    QTRY_VERIFY_WITH_TIMEOUT(posts(recipeGroupPath).size() == 2 && sender->postsInFlight() == 0, 20000);
    QCOMPARE(postedMarkers(), (QStringList{"live", "group 5", "first", "second", "group 5"}));
    QCOMPARE(queuedReports().size(), 1);
    QCOMPARE(queuedReports().first().url, ApiUrls::instance().usageRecipeGroupUrl);
}

void TestStatisticsSender::testPassOverUnusableRecords()
{
    Database::storeStatistics(QString(), searchBody("no address"));
    Database::storeStatistics(ApiUrls::instance().usageSearchUrl, QStringLiteral("to nie jest JSON"));
    StatisticsSender* sender = StatisticsSender::instance();
    const LogCapture log;

    StatisticsSender::setQueueIntervalForTest(50);

    QTRY_VERIFY_WITH_TIMEOUT(posts().size() == 1 && sender->postsInFlight() == 0, 20000);
    QTRY_VERIFY(log.count("Sending overdue stats") > 4);
    // The record without an address is dropped with one warning; the other goes out as an empty object.
    QCOMPARE(log.messages(QtWarningMsg).count(noAddress), 1);
    QCOMPARE(posts().first().path(), searchPath);
    QCOMPARE(posts().first().body, QByteArray("{}"));
    QCOMPARE(posts().size(), 1);
    QVERIFY(Database::isStatisticsEmpty());
}

void TestStatisticsSender::testFaultyServiceLosesAndRepeatsNothing()
{
    const QList<FakeHttpAnswer> cycle = {FakeHttpAnswer::ok(success), FakeHttpAnswer::withStatus(500, "błąd"),
                                         FakeHttpAnswer::ok(success).cutAfter(5), FakeHttpAnswer::silent(),
                                         FakeHttpAnswer::ok(R"({"status":"error","message":"Spróbuj później"})")};
    const int markerCount = 15;
    QHash<QString, int> attempts;
    QHash<QString, int> wholeSuccesses;
    QStringList postedAfterSuccess;
    // Each report meets the cycle from its own starting point, so every one reaches a whole success in five tries.
    const QMetaObject::Connection counting =
        connect(m_server.get(), &FakeHttpServer::requestReceived, m_server.get(), [&, this](int index) {
            const FakeHttpRequest request = m_server->requests().at(index);
            if (request.method != "POST") {
                return;
            }
            const QString marker = markerOf(request.body);
            if (wholeSuccesses.value(marker) > 0) {
                postedAfterSuccess.append(marker);
            }
            const int step = (marker.section('-', 1).toInt() + attempts[marker]++) % cycle.size();
            m_server->setAnswer(searchPath, cycle.at(step));
            if (step == 0) {
                ++wholeSuccesses[marker];
            }
        });
    // The counters are locals of this test; stop counting before they go.
    const auto stopCounting = qScopeGuard([&counting] { disconnect(counting); });

    for (int i = 0; i < markerCount; ++i) {
        StatisticsSender::sendSearch(QStringLiteral("marker-%1").arg(i), " ", "drug_list");
    }
    StatisticsSender* sender = StatisticsSender::instance();
    QSignalSpy succeeded(sender, &StatisticsSender::postingSucceed);
    StatisticsSender::setQueueIntervalForTest(50);

    QTRY_VERIFY_WITH_TIMEOUT(
        wholeSuccesses.size() == markerCount && sender->postsInFlight() == 0 && Database::isStatisticsEmpty(), 90000);
    QCOMPARE(postedAfterSuccess, QStringList());
    for (int i = 0; i < markerCount; ++i) {
        const QString marker = QStringLiteral("marker-%1").arg(i);
        QCOMPARE(wholeSuccesses.value(marker), 1);
        // Tries up to and including the first whole success: none lost, none repeated.
        QCOMPARE(attempts.value(marker), (cycle.size() - i % cycle.size()) % cycle.size() + 1);
    }
    QCOMPARE(succeeded.count(), markerCount);
    QVERIFY(queuedReports().isEmpty());
}

void TestStatisticsSender::testReportsInFlightAtQuitAreQueued_data()
{
    QTest::addColumn<bool>("probeHangs");
    QTest::newRow("waiting for the probe") << true;
    QTest::newRow("waiting for the answer") << false;
}

void TestStatisticsSender::testReportsInFlightAtQuitAreQueued()
{
    QFETCH(bool, probeHangs);
    PostToAPI::setTimeoutsForTest(600000, 600000);
    m_server->setAnswer(homePath, probeHangs ? FakeHttpAnswer::silent() : FakeHttpAnswer::ok("<html>Witamy</html>"));
    m_server->setAnswer(searchPath, FakeHttpAnswer::silent());
    const QStringList phrases = {"apap", "ibuprofen", "ketonal", "zażółć"};
    for (const QString& phrase : phrases) {
        StatisticsSender::sendSearch(phrase, " ", "drug_list");
    }
    StatisticsSender* sender = StatisticsSender::instance();
    auto waiting = [&] {
        int count = 0;
        for (const FakeHttpRequest& request : m_server->requests()) {
            count += probeHangs ? request.path() == homePath : request.path() == searchPath;
        }
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(waiting(), phrases.size(), 20000);
    QCOMPARE(sender->postsInFlight(), phrases.size());
    const LogCapture log;

    sender->onAboutToQuit();

    // Every thread has ended and its object is gone, so none is destroyed while running.
    QCOMPARE(sender->postsInFlight(), 0);
    QVERIFY(log.messages(QtWarningMsg).isEmpty());
    const QList<StoredStatistic> rows = queuedReports();
    for (const QString& phrase : phrases) {
        const bool queued = std::any_of(rows.cbegin(), rows.cend(), [&](const StoredStatistic& row) {
            return row.url == ApiUrls::instance().usageSearchUrl && row.data == searchBody(phrase);
        });
        QVERIFY2(queued, qPrintable(phrase));
    }
    QCOMPARE(rows.size(), phrases.size());

    // A report made while quitting is queued at once instead of starting a thread.
    const int requests = m_server->requestCount();
    StatisticsSender::sendSearch("po wyjściu", " ", "drug_list");
    QCOMPARE(sender->postsInFlight(), 0);
    QCOMPARE(queuedBodies().last(), searchBody("po wyjściu"));
    QCOMPARE(m_server->requestCount(), requests);
}

void TestStatisticsSender::testBurstLeavesNoThreadOrConnection()
{
    // Offline, so every worker opens a statistics connection of its own to queue its report.
    m_server->setAnswer(homePath, FakeHttpAnswer::ok(""));
    const int burst = 25;
    for (int i = 0; i < burst; ++i) {
        StatisticsSender::sendScannedEan(QStringLiteral("59000000000%1").arg(i, 2, 10, QLatin1Char('0')), "1");
    }
    StatisticsSender* sender = StatisticsSender::instance();
    QVERIFY(sender->postsInFlight() > 0);

    QTRY_COMPARE_WITH_TIMEOUT(sender->postsInFlight(), 0, 30000);
    QCOMPARE(queuedReports().size(), burst);
    QCOMPARE(workerStatisticsConnections(), QStringList());
}

void TestStatisticsSender::testBrokenQueueLosesOnlyFailedReports_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("not a database") << "not a database";
    QTest::newRow("other columns") << "other columns";
}

void TestStatisticsSender::testBrokenQueueLosesOnlyFailedReports()
{
    QFETCH(QString, kind);
    m_folder.reset();
    m_folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Schema::None);
    QVERIFY(makeBrokenStatisticsFile(m_folder->path(), kind));
    const LogCapture log;
    Database::createStatisticsTable();
    QCOMPARE(log.messages(QtWarningMsg).size(), 1);
    m_server->setAnswer(recipeGroupPath, FakeHttpAnswer::ok(R"({"status":"error","message":"Nieznana grupa"})"));

    StatisticsSender::sendSearch("accepted", " ", "drug_list");
    StatisticsSender::sendRecipeGroup(5);
    StatisticsSender* sender = StatisticsSender::instance();
    StatisticsSender::setQueueIntervalForTest(50);

    QTRY_VERIFY_WITH_TIMEOUT(posts().size() == 2 && sender->postsInFlight() == 0, 20000);
    QTRY_VERIFY(log.count("Sending overdue stats") > 2);
    const QStringList warnings = log.messages(QtWarningMsg);
    QCOMPARE(warnings.filter(QRegularExpression("^Usage report lost: .+")).size(), 1);
    QCOMPARE(warnings.count(noAddress), 0);
    QCOMPARE(posts().size(), 2);
}

HALLMUREK_REGISTER_TEST(TestStatisticsSender);
#include "teststatisticssender.moc"
