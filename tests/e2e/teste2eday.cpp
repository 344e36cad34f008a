#include <algorithm>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include "closerequest.h"
#include "e2eday.h"
#include "screentext.h"
#include "support/pdfpages.h"
#include "support/testregistry.h"
#include "support/xdotool.h"

namespace
{
constexpr int windowMs = 30000;
constexpr int answerMs = 20000;
constexpr int quickMs = 5000;
const QByteArray sampleDataVersion = "1719792000";
const QByteArray newerDataVersion = "1719878400";
// The pack only the development service's newer database holds.
const QString nowalginEan = QStringLiteral("5909996013016");
const QByteArray nowalginVid = "13";
// The menu bar's titles as drawn in the sample's font.
constexpr int menuBarY = 9;
constexpr int databaseMenuX = 83;
const QByteArray kardiolenVid = "1";
const QByteArray clickReport = "/api_desktop/usage/click.php";
const QByteArray searchReport = "/api_desktop/usage/search.php";
const QByteArray recipeGroupReport = "/api_desktop/usage/recipe_group.php";
const QByteArray recipeDrugReport = "/api_desktop/usage/recipe_drug.php";

// Where things stand in the main window of 1690 x 1000 pixels, and in the pop-ups.
constexpr int bubbleNameY = 25;
constexpr int searchLineX = 250;
constexpr int searchLineY = 92;
constexpr int firstSuggestionY = 40;
constexpr int tabBarY = 40;
constexpr int informacjeTabX = 774;
constexpr int opisTabX = 1051;
constexpr int fifthTabX = 1328;
constexpr int sixthTabX = 1466;
constexpr int pageButtonsY = 48;
constexpr int drugBaseButtonX = 178;
constexpr int recipesButtonX = 520;
constexpr int secondRecipeGroupX = 50;
constexpr int secondRecipeGroupY = 231;
constexpr int firstRecipeDrugX = 833;
constexpr int firstRecipeDrugY = 76;
constexpr int fileMenuX = 18;
constexpr int printLeafletX = 1095;
// In the leaflet viewer (423 x 600): the ">" and "Drukuj" buttons of its bottom row.
constexpr int viewerNextX = 399;
constexpr int viewerPrintX = 211;
constexpr int viewerButtonsY = 576;
constexpr int printLeafletY = 306;
const QByteArray kardiolenLeaflet = "/100001/kardiolen.pdf";
// Narrower windows of the program's title are pop-ups, questions and the wizard.
constexpr int mainWindowMinimumWidth = 1000;
// The registration wizard's fields and its "Dalej" (or "Zapisz") button.
constexpr int wizardFieldX = 590;
constexpr int wizardPharmacyFieldX = 600;
constexpr int wizardFirstFieldY = 241;
constexpr int wizardPhoneY = 374;
constexpr int wizardNextX = 795;
constexpr int wizardNextY = 623;
const QByteArray registrationPath = "/api_desktop/registration/";
// xdotool's typing delay, of which half passes between one key's press and the next: about 125 ms between keys,
// as a person types, against 10 ms.
constexpr int personKeyDelayMs = 250;
constexpr int machineKeyDelayMs = 20;
// The tray's icon is a window of the program's name too, a small one.
constexpr int largestTrayIcon = 64;
// "Zamknij" of the shortcut editor.
constexpr int shortcutsCloseX = 375;
constexpr int shortcutsCloseY = 516;

// The mapped windows titled exactly `title`, largest first.
QList<qulonglong> windowsTitled(const QString& title)
{
    QList<qulonglong> windows =
        xdotoolMappedWindows(QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$'));
    std::stable_sort(windows.begin(), windows.end(), [](qulonglong a, qulonglong b) {
        const QRect first = xdotoolWindowGeometry(a);
        const QRect second = xdotoolWindowGeometry(b);
        return first.width() * first.height() > second.width() * second.height();
    });
    return windows;
}

qulonglong windowTitled(const QString& title)
{
    const QList<qulonglong> windows = windowsTitled(title);
    return windows.isEmpty() ? 0 : windows.first();
}

// The report of a drug shown in the main window's drug page.
QByteArray shownInMainWindow(const QByteArray& vid)
{
    return "\"vid\":\"" + vid + "\",\"window\":\"Wyszukiwarka\"";
}

QString id(qulonglong window)
{
    return QString::number(window);
}

// Where a person would click: the middle of the window unless told otherwise. Without --sync: it waits for the
// pointer to move and so hangs when it stands there already; the click follows the move on the same connection.
QByteArray clickInside(qulonglong window, int x = -1, int y = -1)
{
    const QRect geometry = xdotoolWindowGeometry(window);
    const QPoint at = geometry.topLeft() + QPoint(x < 0 ? geometry.width() / 2 : x, y < 0 ? geometry.height() / 2 : y);
    return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}
} // namespace

// A pharmacist's working day with the built program, acted out through the X server only and judged from outside.
// The steps run in order on one program run; a failed step keeps its evidence and the later ones are skipped.
class TestE2eDay final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(canReadScreenText(),
                 "tesseract with its Polish data (tesseract-ocr-pol) is missing: run scripts/install");
        QVERIFY2(m_day.prepare({"--newer-data"}), qPrintable(m_day.errorString()));
        m_samplePacks = m_day.databaseValue("SELECT count(*) FROM ve").toInt();
        QVERIFY(m_samplePacks > 0);
        m_other.setWindowTitle(QStringLiteral("Inny program"));
        m_other.resize(400, 60);
        m_other.move(1800, 1300);
    }

    void init()
    {
        if (!m_failedStep.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("the day stopped at ") + m_failedStep));
        }
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) {
            m_failedStep = QString::fromLatin1(QTest::currentTestFunction());
            qWarning().noquote() << "Evidence of" << m_failedStep << "kept in" << m_day.keepEvidence(m_failedStep);
        }
    }

    void cleanupTestCase()
    {
        m_day.program().stop();
        stopTray();
    }

    void step01_firstStartShowsTheNotice()
    {
        m_day.program().start();
        QTRY_VERIFY_WITH_TIMEOUT(windowTitled("Komunikat") != 0, windowMs);
        const qulonglong notice = windowTitled("Komunikat");
        XDOTOOL("windowfocus", "--sync", id(notice));
        XDOTOOL("key", "Return");
        QTRY_VERIFY_WITH_TIMEOUT(m_day.program().setting("seen_RODO_info").toBool(), windowMs);
        QTRY_VERIFY_WITH_TIMEOUT(windowTitled("Komunikat") == 0, quickMs);

        // The chain after the notice: the probe, the program version, the refund list, the data version.
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest("/mobile/check.php?a=info&") >= 0, answerMs);
        const int version = m_day.findRequest("/api_desktop/app_version.php?a=version");
        QVERIFY(version > 0);
        QCOMPARE(m_day.requests().at(version - 1).target, QByteArray("/"));
        const int refund = m_day.findRequest("/mobile/check.php?a=info_refund&", version);
        QVERIFY(refund > version);
        const int info = m_day.findRequest("/mobile/check.php?a=info&", refund);
        QVERIFY(info > refund);
        QVERIFY(m_day.requests().at(info).target.endsWith("&db=" + sampleDataVersion));
    }

    void step02_newerDatabaseIsSwappedIn()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_day.log().contains("New database in place"), answerMs);
        // The status bar tells the pharmacist, for ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            statusBarText("02-database-updated").contains(QStringLiteral("Baza danych została zaktualizowana!")),
            quickMs);
        // The program may write its log before this process has read the service's line.
        QTRY_COMPARE_WITH_TIMEOUT(m_day.countRequests("/mobile/check.php?a=get&"), 1, answerMs);
        QCOMPARE(m_day.databaseValue("SELECT val FROM cfg WHERE key = 'data_version'").toByteArray(), newerDataVersion);
        QCOMPARE(m_day.databaseValue("SELECT name FROM v WHERE vid = 13").toString(), QStringLiteral("Nowalgin"));
        QVERIFY(m_day.databaseValue("SELECT count(*) FROM ve").toInt() > m_samplePacks);
        QTRY_VERIFY_WITH_TIMEOUT(checksOfThisStartFinished(), answerMs);
        arrangeWindows();

        // "Baza Danych" -> "Aktualizuj bazę danych", its first item.
        const int before = m_day.requests().size();
        openMenu(databaseMenuX, 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest("/mobile/check.php?a=info&", before) >= 0, answerMs);
        QVERIFY(m_day.requests()
                    .at(m_day.findRequest("/mobile/check.php?a=info&", before))
                    .target.endsWith("&db=" + newerDataVersion));
    }

    void step03_scanWhileAnotherWindowHasTheFocus()
    {
        m_other.show();
        m_other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_other));
        QCOMPARE(xdotoolFocusedWindow(), qulonglong(m_other.winId()));

        XDOTOOL("type", "--delay", "15", nowalginEan);

        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest("/api_desktop/usage/scanned_ean.php") >= 0, answerMs);
        QCOMPARE(m_day.countRequests("/api_desktop/usage/scanned_ean.php"), 1);
        QVERIFY(m_day.countRequests("/api_desktop/usage/scanned_ean.php", "\"vid\":\"" + nowalginVid + '"') == 1);
        QTRY_VERIFY_WITH_TIMEOUT(windowTitled("Informacje") != 0, windowMs);
        QCOMPARE(xdotoolFocusedWindow(), qulonglong(m_other.winId()));
        m_day.screenshot("03-scanned-pop-up");

        // On the drug's name, above the list of sections, which would open a section instead.
        const int before = m_day.requests().size();
        QVERIFY(clickInside(windowTitled("Informacje"), -1, bubbleNameY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(clickReport, before, shownInMainWindow(nowalginVid)) >= 0, answerMs);
        // The drug page reads the scanned pack: its name and its substance.
        QString page;
        QTRY_VERIFY_WITH_TIMEOUT((page = drugPageText("03-drug-page-informacje")).contains(QStringLiteral("Nowalgin")),
                                 quickMs);
        QVERIFY(page.contains(QStringLiteral("Metamizolum natricum")));
        // Escape, heard wherever the focus is, puts the pop-ups away.
        XDOTOOL("key", "Escape");
        QTRY_VERIFY_WITH_TIMEOUT(windowTitled("Informacje") == 0, windowMs);
    }

    void step04_typedSearch()
    {
        // A wider window, as a pharmacist would pull it, shows every tab of the drug page.
        XDOTOOL("windowsize", "--sync", id(m_mainWindow), "1690", "1000");
        focusMainWindow();
        QVERIFY(clickInside(m_mainWindow, searchLineX, searchLineY).isEmpty());
        const int before = m_day.requests().size();
        XDOTOOL("type", "--delay", "40", "Kardiolen");

        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(searchReport, before) >= 0, answerMs);
        QCOMPARE(m_day.countRequests(searchReport), 1);
        QVERIFY(m_day.requests().at(m_day.findRequest(searchReport, before)).body.contains("\"phrase\":\"Kardiolen\""));
        qulonglong popup = 0;
        QTRY_VERIFY_WITH_TIMEOUT((popup = searchPopup()) != 0, windowMs);
        QTRY_VERIFY_WITH_TIMEOUT(readScreenText(m_day.screenshot("04-search-pop-up"), xdotoolWindowGeometry(popup))
                                     .contains(QStringLiteral("Kardiolen")),
                                 quickMs);

        QVERIFY(clickInside(popup, -1, firstSuggestionY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(clickReport, before, shownInMainWindow(kardiolenVid)) >= 0,
                                 answerMs);
        QTRY_VERIFY_WITH_TIMEOUT(searchPopup() == 0, windowMs);
        m_day.screenshot("04-drug-list");
    }

    void step05_drugPageTabs()
    {
        // Each tab, clicked where it stands, reports its own title: so it is there, and under that name. Which of the
        // last two places holds the decisions and which the substitutes depends on the drugs shown before.
        const int before = m_day.requests().size();
        QStringList pages;
        for (int x : {opisTabX, fifthTabX, sixthTabX}) {
            const int clicks = m_day.countRequests(clickReport);
            QVERIFY(clickInside(m_mainWindow, x, tabBarY).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(m_day.countRequests(clickReport) > clicks, answerMs);
            pages << drugPageText(QStringLiteral("05-tab-at-") + QString::number(x));
        }
        // Each page is filled: the sections of the characteristics, the decision's date, both substitutes.
        const auto shown = [&pages](const QStringList& words) {
            return std::any_of(pages.begin(), pages.end(), [&words](const QString& page) {
                return std::all_of(words.begin(), words.end(),
                                   [&page](const QString& word) { return page.contains(word); });
            });
        };
        QVERIFY2(shown({"Wskazania", "Dawkowanie", "Przeciwwskazania", "Działania niepożądane"}),
                 qPrintable(pages.join(" | ")));
        QVERIFY2(shown({"2024-06-18"}), qPrintable(pages.join(" | ")));
        QVERIFY2(shown({"Presartan", "Bielpharm", "Kardiolen", "Wolmed"}), qPrintable(pages.join(" | ")));
        for (const char* title : {" Opis ", "Decyzje GIF", "Zamienniki : 2"}) {
            QVERIFY2(m_day.findRequest(clickReport, before,
                                       "\"vid\":\"" + kardiolenVid + "\",\"window\":\"" + title + '"') >= 0,
                     title);
        }
        QVERIFY(m_day.findRequest("/api_desktop/usage/substitute_view.php", before,
                                  "\"vid\":\"" + kardiolenVid + '"') >= 0);

        // A chord in another program opens the section of the drug shown.
        focusOtherWindow();
        const int beforeChord = m_day.requests().size();
        XDOTOOL("keydown", "ctrl", "key", "d", "keyup", "ctrl");
        QTRY_VERIFY_WITH_TIMEOUT(
            m_day.findRequest(clickReport, beforeChord,
                              "\"type\":\"shortcut\",\"vid\":\"" + kardiolenVid + "\",\"window\":\"Dawkowanie\"") >= 0,
            answerMs);
        m_day.screenshot("05-dawkowanie");
    }

    void step06_leaflet()
    {
        focusMainWindow();
        QVERIFY(clickInside(m_mainWindow, informacjeTabX, tabBarY).isEmpty());
        QVERIFY(clickInside(m_mainWindow, printLeafletX, printLeafletY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.countRequests(kardiolenLeaflet) == 1, answerMs);
        QTRY_VERIFY_WITH_TIMEOUT(windowTitled("Ulotka") != 0, windowMs);
        m_day.screenshot("06-leaflet-page-1");
        const qulonglong viewer = windowTitled("Ulotka");
        XDOTOOL("windowmove", "--sync", id(viewer), "1300", "100");

        // ">" turns to page 2: the page area shows another picture than page 1 did.
        const QRect pageArea = xdotoolWindowGeometry(viewer).adjusted(12, 12, -12, -80);
        const QString firstPageShot = m_day.screenshot("06-leaflet-page-1");
        // The drug's own leaflet, as its first page names it.
        const QString firstPageText = readScreenText(firstPageShot, pageArea);
        QVERIFY2(firstPageText.contains(QStringLiteral("Ulotka: kardiolen.pdf")), qPrintable(firstPageText));
        const QImage firstPage = QImage(firstPageShot).copy(pageArea);
        QVERIFY(clickInside(viewer, viewerNextX, viewerButtonsY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QImage(m_day.screenshot("06-leaflet-page-2")).copy(pageArea) != firstPage, windowMs);

        // "Drukuj" asks where to print; Escape closes the question and leaves the viewer open.
        const int windowsBefore = xdotoolMappedWindows(QStringLiteral(".*")).size();
        QVERIFY(clickInside(viewer, viewerPrintX, viewerButtonsY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(xdotoolMappedWindows(QStringLiteral(".*")).size() > windowsBefore, windowMs);
        m_day.screenshot("06-print-dialog");
        XDOTOOL("key", "Escape");
        QTRY_COMPARE_WITH_TIMEOUT(xdotoolMappedWindows(QStringLiteral(".*")).size(), windowsBefore, windowMs);
        QCOMPARE(windowsTitled("Ulotka"), QList<qulonglong>({viewer}));

        // "Drukuj" once more, to a file this time ("Output file", Alt+F): the leaflet's three pages come out.
        const QString printed = m_day.outputFile(QStringLiteral("06-leaflet-printed.pdf"));
        QFile::remove(printed);
        QVERIFY(clickInside(viewer, viewerPrintX, viewerButtonsY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(xdotoolMappedWindows(QStringLiteral(".*")).size() > windowsBefore, windowMs);
        XDOTOOL("key", "alt+f", "ctrl+a");
        typeText(printed);
        m_day.screenshot("06-print-to-file");
        XDOTOOL("key", "Return");
        QTRY_COMPARE_WITH_TIMEOUT(xdotoolMappedWindows(QStringLiteral(".*")).size(), windowsBefore, windowMs);
        QTRY_COMPARE_WITH_TIMEOUT(PdfPages::pageCount(printed), 3, windowMs);
        for (const QImage& page : PdfPages::render(printed, 30)) {
            QVERIFY(!PdfPages::drawnArea(page).isNull());
        }
        QCOMPARE(windowsTitled("Ulotka"), QList<qulonglong>({viewer}));

        // Asked again, the leaflet comes from what was downloaded.
        focusMainWindow();
        QVERIFY(clickInside(m_mainWindow, printLeafletX, printLeafletY).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(windowsTitled("Ulotka").size(), 2, windowMs);
        QCOMPARE(m_day.log().count(QStringLiteral("Url \"") + m_day.serviceBaseUrl() + kardiolenLeaflet), 2);
        for (qulonglong window : windowsTitled("Ulotka")) {
            XDOTOOL("windowmove", "--sync", id(window), "1250", "700");
        }
        QCOMPARE(m_day.countRequests(kardiolenLeaflet), 1);
    }

    void step07_recipes()
    {
        focusMainWindow();
        QVERIFY(clickInside(m_mainWindow, recipesButtonX, pageButtonsY).isEmpty());
        QVERIFY(clickInside(m_mainWindow, secondRecipeGroupX, secondRecipeGroupY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(recipeGroupReport, 0, "\"group_id\":2") >= 0, answerMs);
        QVERIFY(clickInside(m_mainWindow, firstRecipeDrugX, firstRecipeDrugY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(recipeDrugReport, 0, "\"drug_id\":3") >= 0, answerMs);
        m_day.screenshot("07-recipe-card");

        const int before = m_day.requests().size();
        QVERIFY(clickInside(m_mainWindow, drugBaseButtonX, pageButtonsY).isEmpty());
        // Back on the drug page, the tabs answer again.
        QVERIFY(clickInside(m_mainWindow, informacjeTabX, tabBarY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(clickReport, before, "\"window\":\" Informacje \"") >= 0, answerMs);
        m_day.screenshot("07-drug-base");
    }

    void step08_registration()
    {
        QVERIFY(m_wizard != 0);
        XDOTOOL("windowraise", id(m_wizard));
        XDOTOOL("windowfocus", "--sync", id(m_wizard));
        const int before = m_day.requests().size();
        // The first field of each page clicked, the others reached with Tab.
        typeFields(wizardFieldX, wizardFirstFieldY, {"Anna", "Kowalska", "akowalska"});
        QVERIFY(clickInside(m_wizard, wizardNextX, wizardNextY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(registrationPath + "is_login_available.php", before) >= 0, answerMs);
        // The postal code's first part hands the focus on to the second once it is full; Tab goes on from there.
        typeFields(wizardPharmacyFieldX, wizardFirstFieldY, {"Apteka Pod Lipami", "Lipowa 5", "Lublin", "20"});
        typeText("001");
        for (const char* text : {"815550101", "apteka@lipy.invalid", "lipy.invalid"}) {
            XDOTOOL("key", "Tab");
            typeText(text);
        }
        m_day.screenshot("08-pharmacy-page");
        QVERIFY(clickInside(m_wizard, wizardNextX, wizardNextY).isEmpty());
        QVERIFY(clickInside(m_wizard, wizardNextX, wizardNextY).isEmpty());
        m_day.screenshot("08-agreements-page");
        QVERIFY(clickInside(m_wizard, wizardNextX, wizardNextY).isEmpty());

        // The login check, then the four account posts in their order, all under the new key.
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(registrationPath + "user_agreement.php", before) >= 0, answerMs);
        int at = m_day.findRequest(registrationPath + "is_login_available.php", before, "\"login\":\"akowalska\"");
        QVERIFY(at >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(!m_day.program().setting("app_key").toString().isEmpty(), answerMs);
        const QByteArray key = "\"app_key\":\"" + m_day.program().setting("app_key").toByteArray() + '"';
        for (const char* post : {"new_user.php", "user_additional.php", "user_pharmacy.php", "user_agreement.php"}) {
            const int next = m_day.findRequest(registrationPath + post, at + 1, key);
            QVERIFY2(next > at, post);
            at = next;
        }
        QVERIFY(m_day.findRequest(
                    registrationPath + "user_pharmacy.php", before,
                    "\"phone\":\"815550101\",\"street\":\"Lipowa 5\",\"www\":\"lipy.invalid\",\"zip\":\"20-001\"") >=
                0);
        QTRY_VERIFY_WITH_TIMEOUT(windowsTitled("Hallmurek").size() == 1, windowMs);

        // The next usage report carries the key.
        const int beforeReport = m_day.requests().size();
        focusMainWindow();
        QVERIFY(clickInside(m_mainWindow, opisTabX, tabBarY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_day.findRequest(clickReport, beforeReport) >= 0, answerMs);
        QVERIFY(m_day.requests().at(m_day.findRequest(clickReport, beforeReport)).body.contains(key));
    }

    void step09_closeAsksOrHidesToTheTrayThenZamknijEnds()
    {
        // Xvfb has no tray, so the close button asks instead of hiding the window where it could not be found.
        QVERIFY(sendCloseRequest(m_mainWindow));
        qulonglong question = 0;
        QTRY_VERIFY_WITH_TIMEOUT((question = programWindowBesides({m_mainWindow})) != 0, windowMs);
        m_day.screenshot("09-close-question");
        XDOTOOL("windowfocus", "--sync", id(question));
        // Escape answers "Nie": the window stays, and so does the program.
        XDOTOOL("key", "Escape");
        QTRY_VERIFY_WITH_TIMEOUT(programWindowBesides({m_mainWindow}) == 0, windowMs);
        QCOMPARE(m_day.program().process().state(), QProcess::Running);
        QCOMPARE(windowsTitled("Hallmurek"), QList<qulonglong>{m_mainWindow});

        // With a tray, as a desktop has one, the close button puts the window there and asks nothing; a click on
        // the icon brings it back.
        startTray();
        qulonglong icon = 0;
        QTRY_VERIFY_WITH_TIMEOUT((icon = trayIcon()) != 0, windowMs);
        QVERIFY(sendCloseRequest(m_mainWindow));
        QTRY_VERIFY_WITH_TIMEOUT(windowsTitled("Hallmurek").isEmpty(), windowMs);
        m_day.screenshot("09-hidden-to-the-tray");
        QCOMPARE(trayIcon(), icon);
        QCOMPARE(programWindowBesides({}), qulonglong(0));
        QCOMPARE(m_day.program().process().state(), QProcess::Running);
        QVERIFY(clickInside(icon).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(isMainWindow(windowTitled("Hallmurek")), windowMs);
        m_mainWindow = windowTitled("Hallmurek");
        m_day.screenshot("09-back-from-the-tray");

        quitThroughZamknij();
        stopTray();
        QCOMPARE(m_day.program().process().exitCode(), 0);
        QVERIFY(!m_day.program().process().readAllStandardError().contains("QSqlDatabasePrivate::removeDatabase"));
        // Every report the service accepted has left the queue.
        for (const QByteArray& queued : m_day.queuedReports()) {
            QVERIFY2(!m_day.serviceOutput().contains(queued), queued.constData());
        }
    }

    void step10_secondStartBringsTheFirstUp()
    {
        m_day.program().start();
        QTRY_VERIFY_WITH_TIMEOUT(checksOfThisStartFinished(), windowMs);
        QTRY_VERIFY_WITH_TIMEOUT(xdotoolWindowGeometry(m_mainWindow = windowTitled("Hallmurek")).width() >=
                                     mainWindowMinimumWidth,
                                 windowMs);
        focusOtherWindow();

        QProcess second;
        m_day.startSecond(second);
        QVERIFY(second.waitForFinished(windowMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(m_day.program().process().state(), QProcess::Running);
        // Brought up on top, the window is made anew under another id; it is known by its title and size.
        QTRY_VERIFY_WITH_TIMEOUT(isMainWindow(xdotoolFocusedWindow()), windowMs);
        m_mainWindow = xdotoolFocusedWindow();
        m_day.screenshot("10-first-window-up");

        quitThroughZamknij();
        QCOMPARE(m_day.program().process().exitCode(), 0);
    }

private:
    static bool isMainWindow(qulonglong window)
    {
        return window != 0 && xdotoolWindowName(window) == "Hallmurek" &&
               xdotoolWindowGeometry(window).width() >= mainWindowMinimumWidth;
    }

    bool checksOfThisStartFinished() const
    {
        const QString log = m_day.log();
        return log.mid(log.lastIndexOf(QStringLiteral("*** App start ***")))
            .contains(QStringLiteral("D/MainWindow::Init | Finnished checks"));
    }

    // "Plik" -> "Zamknij" -> "Tak", and the program ends by itself.
    void quitThroughZamknij()
    {
        openMenu(fileMenuX, 1);
        qulonglong question = 0;
        QTRY_VERIFY_WITH_TIMEOUT((question = programWindowBesides({m_mainWindow})) != 0, windowMs);
        XDOTOOL("windowfocus", "--sync", id(question));
        XDOTOOL("key", "Return");
        QVERIFY(m_day.program().waitForExit(windowMs));
        QCOMPARE(m_day.program().process().exitStatus(), QProcess::NormalExit);
    }

    // Clicks the first field at (x, y) of the wizard and types the texts into it and the fields after it, Tab
    // between them.
    void typeFields(int x, int y, const QStringList& texts)
    {
        QVERIFY(clickInside(m_wizard, x, y).isEmpty());
        for (int k = 0; k < texts.size(); ++k) {
            if (k > 0) {
                XDOTOOL("key", "Tab");
            }
            typeText(texts.at(k));
        }
    }

    // The program hears every key of the desktop: thirteen digits, each within 100 ms of the key before, are a
    // scanned code, wherever they were typed. Digits go at a person's pace, so postal code and phone stay typing.
    static void typeText(const QString& text)
    {
        const bool digits = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        XDOTOOL("type", "--delay", QString::number(digits ? personKeyDelayMs : machineKeyDelayMs), text);
    }

    // The text of the main window's status bar, read from a screenshot saved under `name`.
    QString statusBarText(const QString& name) const
    {
        const QRect window = xdotoolWindowGeometry(windowTitled("Hallmurek"));
        const QString text = readScreenText(m_day.screenshot(name), window.adjusted(0, window.height() - 26, 0, 0));
        qInfo().noquote() << name << "status bar:" << text;
        return text;
    }

    // The text of the drug page (right of the drug list, below its tabs), read from a screenshot saved under `name`.
    QString drugPageText(const QString& name) const
    {
        const QRect window = xdotoolWindowGeometry(m_mainWindow);
        const QString text =
            readScreenText(m_day.screenshot(name), window.adjusted(window.width() * 2 / 5, 60, 0, -30));
        qInfo().noquote() << name << "drug page:" << text;
        return text;
    }

    void arrangeWindows()
    {
        // No window manager places them: side by side, as a pharmacist would drag them.
        m_mainWindow = windowTitled("Hallmurek");
        QVERIFY(isMainWindow(m_mainWindow));
        // The shortcut editor of the first start holds the whole program until it is closed; the registration
        // wizard follows it.
        const qulonglong shortcuts = windowTitled(QStringLiteral("Skróty klawiaturowe"));
        QVERIFY(shortcuts != 0);
        XDOTOOL("windowmove", "--sync", id(shortcuts), "1300", "700");
        QVERIFY(clickInside(shortcuts, shortcutsCloseX, shortcutsCloseY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(windowTitled(QStringLiteral("Skróty klawiaturowe")) == 0, quickMs);
        QTRY_VERIFY_WITH_TIMEOUT((m_wizard = programWindowBesides({m_mainWindow})) != 0, windowMs);
        XDOTOOL("windowmove", "--sync", id(m_wizard), "1700", "0");
    }

    // Clicks a menu of the main window's bar and chooses its item `item` (counted from 1) with the keyboard.
    void openMenu(int x, int item)
    {
        focusMainWindow();
        QVERIFY(clickInside(m_mainWindow, x, menuBarY).isEmpty());
        for (int k = 0; k < item; ++k) {
            XDOTOOL("key", "Down");
        }
        XDOTOOL("key", "Return");
    }

    // A window of the program's name besides the `known` ones: a pop-up or a question. A pop-up is no managed
    // window, so a search by title passes it over; the names are compared one by one instead.
    static qulonglong programWindowBesides(const QList<qulonglong>& known)
    {
        for (qulonglong window : xdotoolMappedWindows(QString())) {
            if (!known.contains(window) && xdotoolWindowName(window) == "Hallmurek" && !isTrayIcon(window)) {
                return window;
            }
        }
        return 0;
    }

    static bool isTrayIcon(qulonglong window)
    {
        const QRect at = xdotoolWindowGeometry(window);
        return at.width() <= largestTrayIcon && at.height() <= largestTrayIcon;
    }

    // The program's icon in the tray, once a tray has taken it in.
    static qulonglong trayIcon()
    {
        for (qulonglong window : xdotoolMappedWindows(QString())) {
            if (xdotoolWindowName(window) == "Hallmurek" && isTrayIcon(window)) {
                return window;
            }
        }
        return 0;
    }

    // A small tray of a desktop panel; the program's icon docks in it.
    void startTray()
    {
        m_tray.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_tray.start(QStringLiteral("trayer"), {"--edge", "bottom", "--align", "right", "--widthtype", "request",
                                                "--height", "24", "--SetDockType", "false"});
        QVERIFY2(m_tray.waitForStarted(quickMs), "trayer (Debian package trayer) did not start");
    }

    void stopTray()
    {
        if (m_tray.state() != QProcess::NotRunning) {
            m_tray.terminate();
            if (!m_tray.waitForFinished(quickMs)) {
                m_tray.kill();
                m_tray.waitForFinished();
            }
        }
    }

    qulonglong searchPopup() const
    {
        return programWindowBesides({m_mainWindow, m_wizard});
    }

    void focusOtherWindow()
    {
        XDOTOOL("windowfocus", "--sync", id(m_other.winId()));
        QCOMPARE(xdotoolFocusedWindow(), qulonglong(m_other.winId()));
    }

    void focusMainWindow()
    {
        XDOTOOL("windowraise", id(m_mainWindow));
        XDOTOOL("windowfocus", "--sync", id(m_mainWindow));
    }

    E2eDay m_day;
    QLineEdit m_other;
    QProcess m_tray;
    int m_samplePacks = 0;
    qulonglong m_mainWindow = 0;
    qulonglong m_wizard = 0;
    QString m_failedStep;
};

HALLMUREK_REGISTER_TEST(TestE2eDay);
#include "teste2eday.moc"
