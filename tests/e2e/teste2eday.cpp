#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include "e2eday.h"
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
// The menu bar's titles as drawn in the sample's font: "Baza Danych" and "Ustawienia".
constexpr int menuBarY = 9;
constexpr int databaseMenuX = 83;
constexpr int settingsMenuX = 170;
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

// Where a person would click: the middle of the window.
QByteArray clickInside(qulonglong window, int x = -1, int y = -1)
{
    const QRect geometry = xdotoolWindowGeometry(window);
    const QPoint at = geometry.topLeft() + QPoint(x < 0 ? geometry.width() / 2 : x, y < 0 ? geometry.height() / 2 : y);
    return xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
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
        m_day.screenshot("02-database-updated");
        QCOMPARE(m_day.countRequests("/mobile/check.php?a=get&"), 1);
        QCOMPARE(m_day.databaseValue("SELECT val FROM cfg WHERE key = 'data_version'").toByteArray(), newerDataVersion);
        QCOMPARE(m_day.databaseValue("SELECT name FROM v WHERE vid = 13").toString(), QStringLiteral("Nowalgin"));
        QVERIFY(m_day.databaseValue("SELECT count(*) FROM ve").toInt() > m_samplePacks);
        QTRY_VERIFY_WITH_TIMEOUT(m_day.log().contains("D/MainWindow::Init | Finnished checks"), answerMs);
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
        m_day.screenshot("03-drug-page-informacje");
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
        m_day.screenshot("04-search-pop-up");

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
        for (int x : {opisTabX, fifthTabX, sixthTabX}) {
            const int clicks = m_day.countRequests(clickReport);
            QVERIFY(clickInside(m_mainWindow, x, tabBarY).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(m_day.countRequests(clickReport) > clicks, answerMs);
            m_day.screenshot(QStringLiteral("05-tab-at-") + QString::number(x));
        }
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
        QSKIP("the page viewer has not landed yet: \"Drukuj ulotkę\" shows no leaflet");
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

private:
    void arrangeWindows()
    {
        // No window manager places them: side by side, as a pharmacist would drag them.
        const QList<qulonglong> shells = windowsTitled("Hallmurek");
        QVERIFY(shells.size() >= 2);
        m_mainWindow = shells.first();
        m_wizard = shells.at(1);
        XDOTOOL("windowmove", id(m_wizard), "1700", "0");
        // The shortcut editor of the first start holds the whole program until it is closed.
        const qulonglong shortcuts = windowTitled(QStringLiteral("Skróty klawiaturowe"));
        QVERIFY(shortcuts != 0);
        XDOTOOL("windowmove", "--sync", id(shortcuts), "1300", "700");
        QVERIFY(clickInside(shortcuts, shortcutsCloseX, shortcutsCloseY).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(windowTitled(QStringLiteral("Skróty klawiaturowe")) == 0, quickMs);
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

    // The search pop-up: a window of the program's name that is neither the main window nor the wizard. A pop-up
    // is no managed window, so a search by title passes it over.
    qulonglong searchPopup() const
    {
        for (qulonglong window : xdotoolMappedWindows(QString())) {
            if (window != m_mainWindow && window != m_wizard && xdotoolWindowName(window) == "Hallmurek") {
                return window;
            }
        }
        return 0;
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
    int m_samplePacks = 0;
    qulonglong m_mainWindow = 0;
    qulonglong m_wizard = 0;
    QString m_failedStep;
};

HALLMUREK_REGISTER_TEST(TestE2eDay);
#include "teste2eday.moc"
