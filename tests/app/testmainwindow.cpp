#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QtTest>

#include "account/usersettingsform.h"
#include "app/mainwindow.h"
#include "app/shortcutsettingswindow.h"
#include "app/systemtray.h"
#include "browser/bubblebox.h"
#include "browser/drugbasewidget.h"
#include "recipes/recipewidget.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxanswerer.h"
#include "support/testregistry.h"
#include "support/timezone.h"
#include "support/toplevelwindows.h"

namespace
{
const QString warningStyle = QStringLiteral("background-color: #e3502a; QStatusBar::item {border: none;}");
const QString normalStyle = QStringLiteral("QStatusBar::item {border: none;}");

enum class CloseBy
{
    TitleBar,
    MenuZamknij
};

QList<ShortcutSettingsWindow*> shortcutEditors()
{
    QList<ShortcutSettingsWindow*> editors = topLevelWindows<ShortcutSettingsWindow>();
    editors.erase(std::remove_if(editors.begin(), editors.end(), [](QWidget* editor) { return editor->isHidden(); }),
                  editors.end());
    return editors;
}

void closeShortcutEditors()
{
    for (ShortcutSettingsWindow* editor : shortcutEditors()) {
        editor->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every file and folder under `root`, relative to it, sorted.
QStringList entriesUnder(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries.append(QDir(root).relativeFilePath(it.next()));
    }
    entries.sort();
    return entries;
}

void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}
} // namespace

Q_DECLARE_METATYPE(CloseBy)
Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

class TestMainWindow final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SystemTray::setAvailableForTest(std::nullopt);
        closeShortcutEditors();
    }

    void testMenus_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("menuHalmurek") << "Plik" << QStringList{"actionZamknij"} << QStringList{"Zamknij"};
        QTest::newRow("menuBaza_Danych") << "Baza Danych" << QStringList{"actionAktualizuj_baz_danych", "actionInfo"}
                                         << QStringList{"Aktualizuj bazę danych", "Informacje o bazie danych"};
        QTest::newRow("menuUstawienia") << "Ustawienia"
                                        << QStringList{"actionTwoje_dane", "actionRejestracja",
                                                       "actionUsu_pliki_tymczasowe", "actionSkr_ty_klawiaturowe"}
                                        << QStringList{"Twoje dane", "Rejestracja", "Usuń pliki tymczasowe",
                                                       "Skróty klawiaturowe"};
        QTest::newRow("menuProgram") << "Program" << QStringList{"actionAktualizuj_program"}
                                     << QStringList{"Aktualizuj program"};
        QTest::newRow("menuPomoc") << "Pomoc" << QStringList{"actionKontakt"} << QStringList{"Kontakt"};
    }

    void testMenus()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, texts);
        const QString menuName = QString::fromLatin1(QTest::currentDataTag());
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();

        const QStringList menuOrder{"menuHalmurek", "menuBaza_Danych", "menuUstawienia", "menuProgram", "menuPomoc"};
        const QList<QAction*> barActions = window.menuBar()->actions();
        QCOMPARE(barActions.size(), menuOrder.size());
        auto* menu = window.menuBar()->findChild<QMenu*>(menuName);
        QVERIFY(menu);
        QCOMPARE(barActions.indexOf(menu->menuAction()), menuOrder.indexOf(menuName));
        QCOMPARE(menu->title(), title);
        QCOMPARE(menu->styleSheet(), QStringLiteral("font: 12px \"Segoe UI\""));

        QStringList names;
        QStringList shown;
        for (QAction* action : menu->actions()) {
            names.append(action->objectName());
            shown.append(action->text());
            // The slots are bound by name: a renamed action would leave its slot dead.
            const QByteArray slot = "on_" + action->objectName().toLatin1() + "_triggered()";
            QVERIFY2(MainWindow::staticMetaObject.indexOfSlot(slot) >= 0, slot.constData());
        }
        QCOMPARE(names, actions);
        QCOMPARE(shown, texts);
    }

    void testWindowAndStatusLabels()
    {
        const TimeZone zone("Europe/Warsaw");
        MainWindowFixture fixture;
        // 23:00 UTC on the last day of 2017 is already 2018 in Warsaw.
        QVERIFY(fixture.folder().execute("INSERT INTO cfg (key, val) VALUES ('data_version', '1514761200')"));
        MainWindow& window = fixture.build();

        QCOMPARE(window.windowTitle(), QStringLiteral("Hallmurek"));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(window.menuBar()->styleSheet(), QStringLiteral("QMenuBar {\n\tfont: 12px \"Segoe UI\"\n}"));

        QLabel* version = fixture.statusLabel("version");
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("Wersja aplikacji: 1.6.5.0"));
        QCOMPARE(version->parent(), fixture.statusBar());

        window.display();
        QLabel* dbVersion = fixture.statusLabel("dbVersionMessage");
        QVERIFY(dbVersion);
        QCOMPARE(dbVersion->text(), QStringLiteral("Baza danych: 2018-01-01 00:00:00"));
        QVERIFY(version->isVisible());
        QVERIFY(!dbVersion->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(dbVersion->isVisible(), 15000);
    }

    void testPageSwitches()
    {
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.display();
        auto* drugBase = window.findChild<DrugBaseWidget*>("drugBase");
        auto* recipes = window.findChild<RecipeWidget*>("recipes");
        QVERIFY(drugBase);
        QVERIFY(recipes);
        QVERIFY(drugBase->isVisible());
        QVERIFY(!recipes->isVisible());

        window.showRecipes();
        QVERIFY(!drugBase->isVisible());
        QVERIFY(recipes->isVisible());

        window.showDrugBase();
        QVERIFY(drugBase->isVisible());
        QVERIFY(!recipes->isVisible());

        auto* tabs = drugBase->findChild<QTabWidget*>("tabWidget");
        QVERIFY(tabs);
        tabs->setCurrentIndex(0);
        window.showRecipes();
        window.showSubstitutes();
        QVERIFY(drugBase->isVisible());
        QVERIFY(!recipes->isVisible());
        QVERIFY(tabs->tabText(tabs->currentIndex()).contains("Zamienniki"));
    }

    void testStatusWarning_data()
    {
        QTest::addColumn<int>("timeout");
        QTest::newRow("stays until replaced") << 0;
        QTest::newRow("short, precise") << 50;
        QTest::newRow("coarse") << 2000;
    }

    void testStatusWarning()
    {
        QFETCH(int, timeout);
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.display();

        window.showStatusWarning("Uwaga", timeout);
        QCOMPARE(fixture.statusBar()->currentMessage(), QStringLiteral("Uwaga"));
        if (timeout > 0) {
            QCOMPARE(fixture.statusBar()->styleSheet(), warningStyle);
        }
        QTRY_COMPARE_WITH_TIMEOUT(fixture.statusBar()->styleSheet(), normalStyle, timeout + 5000);
        if (timeout == 0) {
            QCOMPARE(fixture.statusBar()->currentMessage(), QStringLiteral("Uwaga"));
        }

        window.showStatusMessage("Komunikat", 0);
        QCOMPARE(fixture.statusBar()->currentMessage(), QStringLiteral("Komunikat"));
        window.clearStatusMessage();
        QCOMPARE(fixture.statusBar()->currentMessage(), QString());
    }

    void testStatusWarningShotOutlivesNoWindow()
    {
        {
            MainWindowFixture fixture;
            fixture.build().showStatusWarning("Uwaga", 20);
        }
        // The shot of a window already gone must not fire into it.
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.showStatusWarning("Uwaga", 40);
        QTRY_COMPARE(fixture.statusBar()->styleSheet(), normalStyle);
    }

    // The rows with a question answered "Tak" end the event loop; they run in processes of their own.
    void testCloseAndTray_data()
    {
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<CloseBy>("closeBy");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("hidden");

        QTest::newRow("tray, title bar, Tak ready") << true << CloseBy::TitleBar << "Tak" << false << true;
        QTest::newRow("tray, title bar, Nie ready") << true << CloseBy::TitleBar << "Nie" << false << true;
        QTest::newRow("tray, Zamknij, Nie") << true << CloseBy::MenuZamknij << "Nie" << true << false;
        QTest::newRow("no tray, title bar, Nie") << false << CloseBy::TitleBar << "Nie" << true << false;
        QTest::newRow("no tray, Zamknij, Nie") << false << CloseBy::MenuZamknij << "Nie" << true << false;
    }

    void testCloseAndTray()
    {
        QFETCH(bool, trayAvailable);
        QFETCH(CloseBy, closeBy);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, hidden);
        SystemTray::setAvailableForTest(trayAvailable);
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.display();
        BubbleBox* bubbleBox = MainWindowFixture::bubbleBox();
        QVERIFY(bubbleBox);
        bubbleBox->show();

        MessageBoxAnswerer answerer(answer);
        if (closeBy == CloseBy::TitleBar) {
            window.close();
        } else {
            fixture.action("actionZamknij")->trigger();
        }

        QCOMPARE(answerer.answered(), asked);
        if (asked) {
            QCOMPARE(answerer.boxText(), QStringLiteral("Czy jesteś pewien?\n"));
            QCOMPARE(answerer.boxTitle(), QString());
            QCOMPARE(answerer.boxIcon(), QMessageBox::Question);
        }
        QCOMPARE(window.isHidden(), hidden);
        QVERIFY(fixture.trayIcon()->isVisible());
        // Only going to the tray takes the pop-up away; "Nie" leaves everything as it was.
        QCOMPARE(bubbleBox->isHidden(), hidden);

        // "Nie" keeps the window, and the next close goes the same way again.
        if (!hidden) {
            MessageBoxAnswerer again("Nie");
            window.close();
            QCOMPARE(again.answered(), !trayAvailable);
            QCOMPARE(window.isHidden(), trayAvailable);
        }
    }

    void testTrayActivationShowsTheWindow_data()
    {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::newRow("click") << QSystemTrayIcon::Trigger;
        QTest::newRow("double click") << QSystemTrayIcon::DoubleClick;
        QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick;
        QTest::newRow("context click") << QSystemTrayIcon::Context;
    }

    void testTrayActivationShowsTheWindow()
    {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        SystemTray::setAvailableForTest(true);
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.display();
        window.close();
        QVERIFY(window.isHidden());
        BubbleBox* bubbleBox = MainWindowFixture::bubbleBox();
        bubbleBox->show();

        emit fixture.trayIcon()->activated(reason);

        QVERIFY(window.isVisible());
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QTRY_VERIFY(window.isActiveWindow());
        QVERIFY(bubbleBox->isHidden());
    }

    void testDisplayBringsUpAMinimisedWindow()
    {
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.display();
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        QVERIFY(window.isMinimized());

        window.display();

        QVERIFY(!window.isMinimized());
        QCOMPARE(window.windowState(), Qt::WindowMaximized);
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.isActiveWindow());
    }

    void testShortcutEditorOnTheFirstDisplayOnly()
    {
        QSettings().setValue("seen_shortcuts_page", false);
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        QVERIFY(shortcutEditors().isEmpty());

        window.display();
        QCOMPARE(shortcutEditors().size(), 1);
        QVERIFY(shortcutEditors().first()->parent() == nullptr);
        // Written out at once, not only at exit.
        QFile stored(QSettings().fileName());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(stored.readAll().contains("seen_shortcuts_page=true"));

        window.display();
        QCOMPARE(shortcutEditors().size(), 1);

        // The menu entry opens one each time.
        fixture.action("actionSkr_ty_klawiaturowe")->trigger();
        QCOMPARE(shortcutEditors().size(), 2);
    }

    void testProfileEditorIsANewWindowEachTime()
    {
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.display();

        fixture.action("actionTwoje_dane")->trigger();
        fixture.action("actionTwoje_dane")->trigger();

        const QList<UserSettingsForm*> forms = window.findChildren<UserSettingsForm*>();
        QCOMPARE(forms.size(), 2);
        for (UserSettingsForm* form : forms) {
            QVERIFY(form->isWindow());
            QVERIFY(form->isVisible());
            QVERIFY(form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        }

        // Closing only hides an editor; its updates may still be under way.
        forms.first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.findChildren<UserSettingsForm*>().size(), 2);
    }

    void testRemovesTemporaryFiles_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");
        const QStringList all{".hidden", "a.pdf", "a.png", "sub", "sub/b.pdf"};
        const QStringList kept{".hidden", "sub", "sub/b.pdf"};
        auto under = [](const QString& folder, const QStringList& names) {
            QStringList paths;
            for (const QString& name : names) {
                paths.append(folder + "/" + name);
            }
            return paths;
        };
        QTest::newRow("Nie") << "Nie" << under("cache", all) + under("temp", all);
        QTest::newRow("Tak") << "Tak" << under("cache", kept) + under("temp", kept);
    }

    void testRemovesTemporaryFiles()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        const QString root = fixture.folder().path();
        for (const char* folder : {"temp", "cache"}) {
            for (const char* name : {".hidden", "a.pdf", "a.png", "sub/b.pdf"}) {
                writeFile(root + "/" + folder + "/" + QString::fromLatin1(name));
            }
        }
        const QStringList outside = entriesUnder(root).filter(QRegularExpression("^(?!temp|cache)"));
        window.display();

        MessageBoxAnswerer answerer(answer);
        fixture.action("actionUsu_pliki_tymczasowe")->trigger();

        QVERIFY(answerer.answered());
        QCOMPARE(answerer.boxTitle(), QStringLiteral("Dorvalo Halmurek"));
        QCOMPARE(answerer.boxText(), QStringLiteral("Czy na pewno chcesz usunąć pliki tymczasowe?"));
        QCOMPARE(answerer.boxIcon(), QMessageBox::NoIcon);
        QCOMPARE(entriesUnder(root).filter(QRegularExpression("^(temp|cache)/")), left);
        QCOMPARE(entriesUnder(root).filter(QRegularExpression("^(?!temp|cache)")), outside);
    }
};

HALLMUREK_REGISTER_TEST(TestMainWindow);
#include "testmainwindow.moc"
