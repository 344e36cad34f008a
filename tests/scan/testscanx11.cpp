#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "app/keyboardreader.h"
#include "app/mainwindow.h"
#include "app/shortcutsdispatcher.h"
#include "app/shortcutsettingswindow.h"
#include "browser/bubblebox.h"
#include "browser/gifbubble.h"
#include "db/drugviewmodel.h"
#include "support/currentservice.h"
#include "support/logcapture.h"
#include "support/mainwindowfixture.h"
#include "support/testregistry.h"
#include "support/toplevelwindows.h"
#include "support/xdotool.h"
#include "utils/appsettings.h"

namespace
{
const QString apapEan = QStringLiteral("5909990008015"); // three decisions
const QString ibumEan = QStringLiteral("5909990008114");
const QString chainEnd = QStringLiteral("D/MainWindow::Init | Finnished checks");

int shownDecisions()
{
    const QList<GifBubble*> bubbles = topLevelWindows<GifBubble>();
    return int(std::count_if(bubbles.begin(), bubbles.end(), [](GifBubble* bubble) { return bubble->isVisible(); }));
}

QStringList drugVids()
{
    QStringList vids;
    for (const Drug& drug : DrugViewModel::instance()->drugs()) {
        vids.append(drug.vid());
    }
    return vids;
}

// The program as it runs on the desktop: its checks against a service that finds everything current, the reader
// hearing the X server, the main window never shown.
class ScanRig final
{
public:
    ScanRig()
        : fixture(TempProgramFolder::Schema::Typed, {"scans.sql"})
    {
        CurrentService::markCurrent(fixture.folder());
        AppSettings::storeSectionShortcuts(ShortcutSettingsWindow::defaultShortcuts());
        ShortcutsDispatcher::createTestInstance();
        KeyboardReader::createTestInstance();
    }

    MainWindow& build()
    {
        return fixture.build();
    }

    bool versionAsked()
    {
        const QList<FakeHttpRequest> requests = service.server().requests();
        return std::any_of(requests.begin(), requests.end(), [](const FakeHttpRequest& request) {
            return request.target == CurrentService::versionTarget();
        });
    }

    CurrentService service;
    const LogCapture log;
    MainWindowFixture fixture;
};
} // namespace

// A scan and a chord typed on the X server while another window is active, through the whole program.
class TestScanX11 final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (GifBubble* bubble : topLevelWindows<GifBubble>()) {
            bubble->Hide();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void testScanOpensTheDrugAndLeavesTheActiveWindowActive()
    {
        ScanRig rig;
        MainWindow& window = rig.build();
        QTRY_VERIFY(rig.log.contains(chainEnd));
        QLineEdit other;
        other.setWindowTitle("Inny program");
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        XDOTOOL("type", "--delay", "20", apapEan);

        QTRY_COMPARE(drugVids(), QStringList{"801"});
        QCOMPARE(DrugViewModel::instance()->selectedIndex(), 0);
        QTRY_VERIFY(MainWindowFixture::bubbleBox()->isVisible());
        QCOMPARE(MainWindowFixture::bubbleBox()->findChild<QLabel*>("drug_name")->text(), QStringLiteral("Apap Forte"));
        QCOMPARE(shownDecisions(), 3);
        QVERIFY(window.isHidden());
        // The pop-ups take no focus: the keys still go where the pharmacist typed.
        QVERIFY(other.isActiveWindow());
        QCOMPARE(xdotoolFocusedWindow(), qulonglong(other.winId()));
        XDOTOOL("type", "--delay", "20", "abc");
        QTRY_VERIFY(other.text().endsWith("abc"));
    }

    void testSlowTypingIsNoScan()
    {
        ScanRig rig;
        rig.build();
        QTRY_VERIFY(rig.log.contains(chainEnd));
        QSignalSpy readings(KeyboardReader::instance(), &KeyboardReader::newReading);

        XDOTOOL("type", "--delay", "300", ibumEan);
        XDOTOOL("type", "--delay", "20", apapEan);

        QTRY_COMPARE(drugVids(), QStringList{"801"});
        QCOMPARE(readings.count(), 1);
    }

    // Heard while the program check is still waiting for its answer, a code opens nothing, then or later.
    void testCodeBeforeTheChainEndIsNeverRead()
    {
        ScanRig rig;
        rig.service.server().setAnswer(CurrentService::versionTarget(), FakeHttpAnswer::silent());
        rig.build();
        QSignalSpy readings(KeyboardReader::instance(), &KeyboardReader::newReading);

        XDOTOOL("type", "--delay", "20", ibumEan);
        QVERIFY(readings.count() == 1 || readings.wait());
        QTRY_VERIFY(rig.versionAsked());
        QVERIFY(!rig.log.contains(chainEnd));
        // The network layer asks again on a dropped connection, and is answered this time.
        rig.service.server().setAnswer(CurrentService::versionTarget(), FakeHttpAnswer::ok("1.6.5.0"));
        rig.service.server().closeConnections();
        QTRY_VERIFY(rig.log.contains(chainEnd));

        XDOTOOL("type", "--delay", "20", apapEan);
        QTRY_COMPARE(drugVids(), QStringList{"801"});
        QCOMPARE(readings.count(), 2);
    }

    // Ctrl held while D goes down and up; "xdotool key ctrl+d" would let Ctrl go first and give a bare "D".
    void testCtrlDOpensDawkowanie()
    {
        ScanRig rig;
        rig.build();
        QTRY_VERIFY(rig.log.contains(chainEnd));
        QSignalSpy sections(ShortcutsDispatcher::instance(), &ShortcutsDispatcher::shortcut);

        XDOTOOL("keydown", "ctrl", "key", "d", "keyup", "ctrl");

        QVERIFY(sections.wait());
        QCOMPARE(sections.count(), 1);
        QCOMPARE(sections.at(0).at(0).toString(), QStringLiteral("Dawkowanie"));
    }

    void testEscapeHidesThePopUps()
    {
        ScanRig rig;
        rig.build();
        QTRY_VERIFY(rig.log.contains(chainEnd));
        XDOTOOL("type", "--delay", "20", apapEan);
        QTRY_VERIFY(MainWindowFixture::bubbleBox()->isVisible());
        QCOMPARE(shownDecisions(), 3);

        XDOTOOL("key", "Escape");

        QTRY_VERIFY(MainWindowFixture::bubbleBox()->isHidden());
        QCOMPARE(shownDecisions(), 0);
    }
};

HALLMUREK_REGISTER_TEST(TestScanX11);
#include "testscanx11.moc"
