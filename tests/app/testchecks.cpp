#include <memory>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/keyboardreader.h"
#include "app/mainwindow.h"
#include "app/shortcutsdispatcher.h"
#include "browser/bubblebox.h"
#include "services/apiurls.h"
#include "services/posttoapi.h"
#include "services/programupdater.h"
#include "support/fakehttpserver.h"
#include "support/logcapture.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxanswerer.h"
#include "support/refusedaddress.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"
#include "support/zipmaker.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QByteArray homePath = "/home";
const QByteArray versionTarget = "/api_desktop/app_version.php?a=version";
const QByteArray listTarget = "/api_desktop/app_version.php?a=list";
const QString localVersion = QStringLiteral("1700000000");
const QString newVersion = QStringLiteral("1700000001");
const QString confirmNotice = QStringLiteral("Zapoznałem się z treścią informacji");
const QString closeNotice = QStringLiteral("<close>");

const QString checkingProgram = QStringLiteral("Sprawdzanie aktualizacji programu...");
const QString checkingDb = QStringLiteral("Sprawdzanie aktualizacji bazy danych...");
const QString offline = QStringLiteral("Brak połączenia z internetem");
const QString dbCurrent = QStringLiteral("Baza danych jest aktualna!");
const QString downloading = QStringLiteral("Pobieranie aktualizacji bazy danych...");
const QString saving = QStringLiteral("Zapisywanie aktualizacji bazy danych...");
const QString updated = QStringLiteral("Baza danych została zaktualizowana!");
const QString dbFailed = QStringLiteral("Aktualizacja bazy danych nie powiodła sie. Spróbuj ponownie później!");
const QString finished = QStringLiteral("D/MainWindow::Init | Finnished checks");

// What the updater asks the database service, as the request line carries it: the service's address is the
// fake service's, whatever host the settings of the moment name.
QByteArray targetOf(const QString& url)
{
    return QUrl(url).toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
}

QByteArray refundTarget(const QString& version)
{
    return targetOf(ApiUrls::instance().dbInfoRefundUrl + version);
}

QByteArray infoTarget(const QString& version)
{
    return targetOf(ApiUrls::instance().dbInfoUrl + version);
}

QByteArray getTarget(const QString& version)
{
    return targetOf(ApiUrls::instance().dbGetUrl + version);
}

// A drug database of the typed schema whose data carry `dataVersion`, zipped as the service sends it. Made before
// any main window: the folder it is built in takes the program folder over while it lives.
QByteArray zippedDatabase(const QString& dataVersion)
{
    TempProgramFolder source;
    source.execute("INSERT INTO cfg VALUES ('data_version', ?), ('list_date', '2024-01-01')", {dataVersion});
    QFile file(source.drugDatabasePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return ZipMaker::make({{QStringLiteral("dorvalo_halmurek_desktop.sqlite3"), file.readAll()}});
}

// Counts the queued calls delivered to one object: a queued connection made twice delivers twice.
class QueuedCalls final : public QObject
{
public:
    explicit QueuedCalls(QObject* target)
        : m_target(target)
    {
        target->installEventFilter(this);
    }

    int count() const
    {
        return m_count;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::MetaCall) {
            ++m_count;
        }
        return false;
    }

private:
    QObject* m_target;
    int m_count = 0;
};

// A main window whose checks talk to one fake service, with the status messages it shows in order.
class ChainRig final
{
public:
    explicit ChainRig(TempProgramFolder::Schema schema = TempProgramFolder::Schema::Typed)
        : fixture(schema)
    {
        server.setAnswer(homePath, FakeHttpAnswer::ok("<html>Witamy</html>"));
        server.setAnswer(versionTarget, FakeHttpAnswer::ok("1.6.5.0"));
        server.setAnswer(refundTarget(localVersion), FakeHttpAnswer::ok("x#2024-01-01"));
        server.setAnswer(infoTarget(localVersion), FakeHttpAnswer::ok(localVersion.toUtf8()));
        if (schema != TempProgramFolder::Schema::None) {
            fixture.folder().execute("INSERT INTO cfg VALUES ('data_version', ?), ('list_date', '2024-01-01')",
                                     {localVersion});
        }
    }

    static void useService(const QString& probeUrl, const QString& baseUrl)
    {
        QSettings settings;
        settings.setValue("homePageUrl", probeUrl);
        settings.setValue("apiDesktopUrl", baseUrl);
        settings.setValue("mobileApiUrl", baseUrl);
        settings.sync();
        ApiUrls::reloadForTest();
    }

    MainWindow& build()
    {
        MainWindow& window = fixture.build();
        QStatusBar* bar = fixture.statusBar();
        // The first pass ran in the constructor; what it showed is still there.
        if (!bar->currentMessage().isEmpty()) {
            messages.append(bar->currentMessage());
        }
        QObject::connect(bar, &QStatusBar::messageChanged, bar, [this](const QString& text) {
            if (!text.isEmpty()) {
                messages.append(text);
            }
        });
        return window;
    }

    // Readings, chords and Escape sent once each: how often each reached its receiver.
    QList<int> readerDeliveries()
    {
        QueuedCalls window(&fixture.window());
        QueuedCalls dispatcher(ShortcutsDispatcher::instance());
        QueuedCalls bubble(MainWindowFixture::bubbleBox());
        KeyboardReader* reader = KeyboardReader::instance();
        emit reader->newReading(QStringLiteral("5909990000001"));
        emit reader->shortcut(QKeySequence(QStringLiteral("Ctrl+F1")));
        emit reader->escape();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return {window.count(), dispatcher.count(), bubble.count()};
    }

    QStringList targets() const
    {
        QStringList list;
        for (const FakeHttpRequest& request : server.requests()) {
            if (request.path() != homePath) {
                list.append(QString::fromUtf8(request.target));
            }
        }
        return list;
    }

    bool triggerMenu(const QString& actionName)
    {
        QAction* action = fixture.action(actionName);
        if (!action) {
            return false;
        }
        action->trigger();
        return true;
    }

    FakeHttpServer server;
    MainWindowFixture fixture;
    const StatisticsRecorder recorder;
    const LogCapture log;
    QStringList messages;
};
} // namespace

class TestChecks final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void testStartChain_data();
    void testStartChain();
    void testMenuCheckAsksFirst_data();
    void testMenuCheckAsksFirst();
    void testFailedMenuCheckKeepsAsking();
    void testChecksAfterTheEndConnectOnce();
    void testTooSmallDatabaseDisablesThePagesUntilReplaced();

private:
    QByteArray m_newArchive;
};

void TestChecks::initTestCase()
{
    m_newArchive = zippedDatabase(newVersion);
    QVERIFY(!m_newArchive.isEmpty());
}

void TestChecks::cleanup()
{
    QSettings settings;
    for (const char* key : {"homePageUrl", "apiDesktopUrl", "mobileApiUrl", "seen_RODO_info"}) {
        settings.remove(key);
    }
    settings.sync();
    ApiUrls::reloadForTest();
    PostToAPI::setTimeoutsForTest(0, 0);
    ProgramUpdater::setTimeoutsForTest(0, 0);
}

void TestChecks::testStartChain_data()
{
    QTest::addColumn<QStringList>("notice"); // answers to the notice on each pass; empty: confirmed before
    QTest::addColumn<QString>("probe");      // "ok", "empty", "silent" or "refused"
    QTest::addColumn<FakeHttpAnswer>("version");
    QTest::addColumn<FakeHttpAnswer>("info");
    QTest::addColumn<FakeHttpAnswer>("archive");
    QTest::addColumn<QString>("button"); // clicked in the one box the row expects
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("targets");

    const FakeHttpAnswer current = FakeHttpAnswer::ok(localVersion.toUtf8());
    const FakeHttpAnswer newer = FakeHttpAnswer::ok(" " + newVersion.toUtf8() + "\n");
    const FakeHttpAnswer program = FakeHttpAnswer::ok("1.6.5.0");
    const FakeHttpAnswer newProgram = FakeHttpAnswer::ok("1.6.10.0\r\n");
    const FakeHttpAnswer none = FakeHttpAnswer::withStatus(404);
    const QString version = QString::fromLatin1(versionTarget);
    const QString refund = QString::fromLatin1(refundTarget(localVersion));
    const QString info = QString::fromLatin1(infoTarget(localVersion));
    const QString get = QString::fromLatin1(getTarget(localVersion));
    const QStringList allCurrent = {checkingProgram, checkingDb, dbCurrent};
    const QStringList checks = {version, refund, info};

    QTest::newRow("first start, all current") << QStringList{confirmNotice} << "ok" << program << current << none
                                              << QString() << QString() << allCurrent << true << checks;
    QTest::newRow("notice closed on every pass")
        << QStringList{closeNotice, closeNotice, closeNotice} << "ok" << program << current << none << QString()
        << QString() << allCurrent << true << checks;
    QTest::newRow("offline, empty home page") << QStringList{} << "empty" << program << current << none << QString()
                                              << QString() << QStringList{offline} << false << QStringList{};
    QTest::newRow("offline, silent home page") << QStringList{} << "silent" << program << current << none << QString()
                                               << QString() << QStringList{offline} << false << QStringList{};
    QTest::newRow("offline, refused port") << QStringList{} << "refused" << program << current << none << QString()
                                           << QString() << QStringList{offline} << false << QStringList{};
    QTest::newRow("newer program, Anuluj") << QStringList{} << "ok" << newProgram << current << none << "Anuluj"
                                           << "Dostępna nowa wersja programu!" << allCurrent << true << checks;
    QTest::newRow("newer program, Tak") << QStringList{} << "ok" << newProgram << current << none << "Tak"
                                        << "Dostępna nowa wersja programu!" << allCurrent << true
                                        << QStringList{version, QString::fromLatin1(listTarget), refund, info};
    QTest::newRow("program check 500") << QStringList{} << "ok" << FakeHttpAnswer::withStatus(500) << current << none
                                       << "OK"
                                       << "Podczas aktualizacji programu wystąpił błąd" << allCurrent << true << checks;
    QTest::newRow("program check silent")
        << QStringList{} << "ok" << FakeHttpAnswer::silent() << current << none << "OK"
        << "Podczas aktualizacji programu wystąpił błąd" << allCurrent << true << checks;
    QTest::newRow("update at start, no question")
        << QStringList{} << "ok" << program << newer << FakeHttpAnswer::ok(m_newArchive) << QString() << QString()
        << QStringList{checkingProgram, checkingDb, downloading, saving, updated} << true
        << QStringList{version, refund, info, get};
    QTest::newRow("download fails, no box")
        << QStringList{} << "ok" << program << newer << FakeHttpAnswer::withStatus(500) << QString() << QString()
        << QStringList{checkingProgram, checkingDb, downloading, dbFailed} << false
        << QStringList{version, refund, info, get};
    QTest::newRow("unzip fails, no box") << QStringList{} << "ok" << program << newer << FakeHttpAnswer::ok("not a zip")
                                         << QString() << QString()
                                         << QStringList{checkingProgram, checkingDb, downloading, saving, dbFailed}
                                         << false << QStringList{version, refund, info, get};
}

void TestChecks::testStartChain()
{
    QFETCH(QStringList, notice);
    QFETCH(QString, probe);
    QFETCH(FakeHttpAnswer, version);
    QFETCH(FakeHttpAnswer, info);
    QFETCH(FakeHttpAnswer, archive);
    QFETCH(QString, button);
    QFETCH(QString, boxText);
    QFETCH(QStringList, messages);
    QFETCH(bool, connected);
    QFETCH(QStringList, targets);

    QSettings().setValue("seen_RODO_info", notice.isEmpty());
    ChainRig rig;
    PostToAPI::setTimeoutsForTest(300, 0);
    ProgramUpdater::setTimeoutsForTest(version.noAnswer ? 300 : 0, 0);
    ChainRig::useService(probe == "refused" ? refusedUrl() : rig.server.url(QString::fromLatin1(homePath)),
                         rig.server.baseUrl());
    if (probe != "ok") {
        rig.server.setAnswer(homePath, probe == "silent" ? FakeHttpAnswer::silent() : FakeHttpAnswer::ok(""));
    }
    rig.server.setAnswer(versionTarget, version);
    rig.server.setAnswer(infoTarget(localVersion), info);
    rig.server.setAnswer(getTarget(localVersion), archive);
    rig.server.setAnswer(listTarget, FakeHttpAnswer::silent());

    std::vector<std::unique_ptr<MessageBoxAnswerer>> noticeAnswers;
    for (const QString& answer : notice) {
        noticeAnswers.push_back(answer == closeNotice ? MessageBoxAnswerer::closer()
                                                      : std::make_unique<MessageBoxAnswerer>(answer));
    }
    // The boxes of the checks come after the notice, which the other answerers leave alone.
    std::unique_ptr<MessageBoxAnswerer> box;
    std::unique_ptr<MessageBoxAnswerer> noBox;
    if (button.isEmpty()) {
        noBox = std::make_unique<MessageBoxAnswerer>(QStringLiteral("OK"));
    } else {
        box = std::make_unique<MessageBoxAnswerer>(button);
    }

    rig.build();

    QTRY_COMPARE_WITH_TIMEOUT(rig.messages, messages, 20000);
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    QTRY_COMPARE(sorted(rig.targets()), sorted(targets));
    if (qstrcmp(QTest::currentDataTag(), "newer program, Tak") == 0) {
        // The file list and the next pass's refund check leave together after "Tak": either may arrive first.
        QCOMPARE(rig.targets().first(), targets.first());
        QCOMPARE(rig.targets().last(), targets.last());
    } else {
        QCOMPARE(rig.targets(), targets);
    }
    for (const auto& answerer : noticeAnswers) {
        QVERIFY(answerer->answered());
        QCOMPARE(answerer->boxTitle(), QStringLiteral("Komunikat"));
    }
    QCOMPARE(QSettings().value("seen_RODO_info").toBool(), notice.isEmpty() || notice.first() == confirmNotice);
    if (box) {
        QVERIFY(box->answered());
        QCOMPARE(box->boxText(), boxText);
        if (button != "OK") {
            QCOMPARE(box->boxInformativeText(),
                     QStringLiteral("Aktualnie używasz wydania 1.6.5.0, dostępne jest 1.6.10.0. "
                                    "Czy chcesz zakutalizować teraz?"));
        } else {
            QCOMPARE(box->boxTitle(), QStringLiteral("Błąd"));
            QCOMPARE(box->boxIcon(), QMessageBox::Critical);
        }
    } else {
        QVERIFY(!noBox->answered());
    }
    QCOMPARE(rig.log.contains(finished), connected || probe != "ok");
    const int each = connected ? 1 : 0;
    QCOMPARE(rig.readerDeliveries(), (QList<int>{each, each, each}));
    // Only a download colours the status bar at start; the colour goes again after 10 s.
    QCOMPARE(rig.fixture.statusBar()->styleSheet().startsWith("background-color: #e3502a;"),
             messages.contains(downloading));
    // The labels are set by the closing steps only, which a failed database step never reaches.
    QCOMPARE(rig.fixture.statusLabel("version")->text(),
             rig.log.contains(finished) ? QStringLiteral("Wersja aplikacji: 1.6.5.0") : QString());
    QCOMPARE(rig.log.count("D/MainWindow::internetConnection | Checking internet connection"),
             rig.log.count("D/MainWindow::Init"));
}

void TestChecks::testMenuCheckAsksFirst_data()
{
    QTest::addColumn<QByteArray>("refund");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("messages");

    const QString plain = QStringLiteral("Dostępna jest nowa wersja bazy danych.\nCzy chcesz ją teraz pobrać?");
    QTest::newRow("Tak downloads") << QByteArray("x#2024-01-01") << "Tak" << plain
                                   << QStringList{checkingDb, downloading, saving, updated};
    QTest::newRow("Nie ends the check") << QByteArray("x#2024-01-01") << "Nie" << plain << QStringList{checkingDb};
    QTest::newRow("newer refund list")
        << QByteArray("x#2024-02-01\r\n") << "Nie"
        << QStringLiteral("Dostępna jest nowa wersja bazy danych uzupełniona o nową Listę Refundacji.\n"
                          "Czy chcesz ją teraz pobrać?")
        << QStringList{checkingDb};
}

void TestChecks::testMenuCheckAsksFirst()
{
    QFETCH(QByteArray, refund);
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QStringList, messages);
    ChainRig rig;
    ChainRig::useService(rig.server.url(QString::fromLatin1(homePath)), rig.server.baseUrl());
    rig.build();
    QTRY_VERIFY(rig.log.contains(finished));
    const int passes = rig.log.count(finished);
    rig.messages.clear();
    rig.server.setAnswer(refundTarget(localVersion), FakeHttpAnswer::ok(refund));
    rig.server.setAnswer(infoTarget(localVersion), FakeHttpAnswer::ok(newVersion.toUtf8()));
    rig.server.setAnswer(getTarget(localVersion), FakeHttpAnswer::ok(m_newArchive));
    const MessageBoxAnswerer answerer(button);

    QVERIFY(rig.triggerMenu("actionAktualizuj_baz_danych"));

    QTRY_VERIFY(answerer.answered());
    QCOMPARE(answerer.boxText(), question);
    QCOMPARE(answerer.boxIcon(), QMessageBox::Question);
    QTRY_COMPARE(rig.messages, messages);
    // Both answers end in the closing steps.
    QTRY_COMPARE(rig.log.count(finished), passes + 1);
    QCOMPARE(rig.fixture.statusLabel("dbVersionMessage")->text().isEmpty(), false);
}

void TestChecks::testFailedMenuCheckKeepsAsking()
{
    ChainRig rig;
    ChainRig::useService(rig.server.url(QString::fromLatin1(homePath)), rig.server.baseUrl());
    rig.build();
    QTRY_VERIFY(rig.log.contains(finished));
    const int passes = rig.log.count(finished);
    rig.server.setAnswer(infoTarget(localVersion), FakeHttpAnswer::withStatus(500));
    {
        const MessageBoxAnswerer failure(QStringLiteral("OK"));
        QVERIFY(rig.triggerMenu("actionAktualizuj_baz_danych"));
        QTRY_VERIFY(failure.answered());
        QCOMPARE(failure.boxTitle(), QStringLiteral("Błąd"));
        QCOMPARE(failure.boxText(),
                 QStringLiteral("Aktualizacja bazy danych nie powiodła sie. Spróbuj ponownie później"));
    }
    QTRY_COMPARE(rig.messages.last(), dbFailed);
    QCOMPARE(rig.log.count(finished), passes);

    // The request of the menu still stands: the check of the four-hour timer asks before it downloads.
    rig.server.setAnswer(infoTarget(localVersion), FakeHttpAnswer::ok(newVersion.toUtf8()));
    auto* timer = rig.fixture.window().findChild<QTimer*>("scheduledDbCheck");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 14400000);
    QVERIFY(timer->isSingleShot());
    QVERIFY(timer->isActive());
    const MessageBoxAnswerer question(QStringLiteral("Nie"));
    timer->start(0);
    QTRY_VERIFY(question.answered());
    QCOMPARE(question.boxText(), QStringLiteral("Dostępna jest nowa wersja bazy danych.\nCzy chcesz ją teraz pobrać?"));
    QTRY_COMPARE(rig.log.count(finished), passes + 1);
}

void TestChecks::testChecksAfterTheEndConnectOnce()
{
    ChainRig rig;
    ChainRig::useService(rig.server.url(QString::fromLatin1(homePath)), rig.server.baseUrl());
    rig.build();
    QTRY_VERIFY(rig.log.contains(finished));
    const int passes = rig.log.count(finished);
    rig.messages.clear();

    QVERIFY(rig.triggerMenu("actionAktualizuj_baz_danych"));
    QTRY_COMPARE(rig.log.count(finished), passes + 1);
    QVERIFY(rig.triggerMenu("actionAktualizuj_program"));
    QTRY_COMPARE(rig.log.count(finished), passes + 2);

    QCOMPARE(rig.messages, (QStringList{checkingDb, dbCurrent, checkingProgram}));
    QCOMPARE(rig.readerDeliveries(), (QList<int>{1, 1, 1}));
}

void TestChecks::testTooSmallDatabaseDisablesThePagesUntilReplaced()
{
    ChainRig rig(TempProgramFolder::Schema::None);
    {
        QFile file(rig.fixture.folder().drugDatabasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(1024, '\0')), 1024);
    }
    // Nothing can be read from the file, so any published version is newer.
    ChainRig::useService(rig.server.url(QString::fromLatin1(homePath)), rig.server.baseUrl());
    rig.server.setAnswer(refundTarget(QString()), FakeHttpAnswer::ok("x#2024-01-01"));
    rig.server.setAnswer(infoTarget(QString()), FakeHttpAnswer::ok(newVersion.toUtf8()));
    rig.server.setAnswer(getTarget(QString()), FakeHttpAnswer::ok(m_newArchive));
    MainWindow& window = rig.build();
    QVERIFY2(!window.centralWidget()->isEnabled(), qPrintable(rig.log.messages().join('\n')));
    QVERIFY(rig.log.contains("D/MainWindow::Init | No DB"));

    QTRY_COMPARE(rig.messages, (QStringList{checkingProgram, checkingDb, downloading, saving, updated}));
    QTRY_VERIFY(rig.log.contains(finished));
    QVERIFY(window.centralWidget()->isEnabled());
    QCOMPARE(rig.targets().last(), QString::fromLatin1(getTarget(QString())));
    // The new file is read at once: its data version is shown and asked for by the next check.
    QCOMPARE(rig.fixture.statusLabel("dbVersionMessage")->text(),
             "Baza danych: " + QDateTime::fromSecsSinceEpoch(newVersion.toLongLong()).toString("yyyy-MM-dd HH:mm:ss"));
    rig.server.setAnswer(refundTarget(newVersion), FakeHttpAnswer::ok("x#2024-01-01"));
    rig.server.setAnswer(infoTarget(newVersion), FakeHttpAnswer::ok(newVersion.toUtf8()));
    QVERIFY(rig.triggerMenu("actionAktualizuj_baz_danych"));
    QTRY_COMPARE(rig.messages.last(), dbCurrent);
    QCOMPARE(rig.targets().mid(rig.targets().size() - 2),
             (QStringList{QString::fromLatin1(refundTarget(newVersion)), QString::fromLatin1(infoTarget(newVersion))}));
    QCOMPARE(rig.readerDeliveries(), (QList<int>{1, 1, 1}));
}

HALLMUREK_REGISTER_TEST(TestChecks);
#include "testchecks.moc"
