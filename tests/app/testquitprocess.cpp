#include <memory>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>

#include "app/databaseinfo.h"
#include "app/mainwindow.h"
#include "app/systemtray.h"
#include "browser/bubblebox.h"
#include "db/databaseconnection.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxanswerer.h"
#include "support/testregistry.h"

namespace
{
// Counts the quit requests the application receives as events: Qt's own way of quitting when the last window
// closes. The program's "Tak" quits by a direct call instead.
class QuitEvents final : public QObject
{
public:
    QuitEvents()
    {
        qApp->installEventFilter(this);
    }

    int count() const
    {
        return m_count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit) {
            ++m_count;
        }
        return false;
    }

private:
    int m_count = 0;
};

DatabaseInfo* databaseInfo()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* info = qobject_cast<DatabaseInfo*>(window)) {
            return info;
        }
    }
    return nullptr;
}

// Runs `step` from the event loop, after every event posted before it, unless `context` is gone by then.
template <typename Step> void later(QObject* context, Step step)
{
    QMetaObject::invokeMethod(context, step, Qt::QueuedConnection);
}
} // namespace

// The real end of a run: QApplication::exec returns. Each row runs in a process of its own.
class TestQuitProcess final : public QObject
{
    Q_OBJECT

private slots:
    void testQuitsOnTak_data()
    {
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("tray-zamknij") << true << true;
        QTest::newRow("notray-zamknij") << false << true;
        QTest::newRow("notray-titlebar") << false << false;
    }

    void testQuitsOnTak()
    {
        QFETCH(bool, trayAvailable);
        QFETCH(bool, byMenu);
        SystemTray::setAvailableForTest(trayAvailable);
        MainWindowFixture fixture;
        MainWindow& window = fixture.build();
        window.display();
        if (trayAvailable) {
            window.close();
            QVERIFY(window.isHidden());
        }
        DatabaseInfo::showInfo("1514761200", "2018-01-05");
        QVERIFY(databaseInfo());

        const QuitEvents quitEvents;
        std::unique_ptr<MessageBoxAnswerer> answerer;
        bool windowWasUp = false;
        QObject steps;
        later(&steps, [&] {
            // With the main window in the tray this closes the last visible window.
            databaseInfo()->findChild<QPushButton*>("pushButton")->click();
            later(&steps, [&] {
                window.display();
                windowWasUp = window.isVisible();
                MainWindowFixture::bubbleBox()->show();
                answerer = std::make_unique<MessageBoxAnswerer>("Tak");
                if (byMenu) {
                    fixture.action("actionZamknij")->trigger();
                } else {
                    window.close();
                }
            });
        });

        // A run that never ends is the failure; the bound only keeps it from hanging the suite.
        bool stillRunning = false;
        QTimer::singleShot(30000, &steps, [&] {
            stillRunning = true;
            QCoreApplication::exit(1);
        });
        const int exitCode = QApplication::exec();

        QVERIFY(!stillRunning);

        QCOMPARE(quitEvents.count(), 0);
        QVERIFY(windowWasUp);
        QVERIFY(answerer && answerer->answered());
        QCOMPARE(answerer->boxText(), QStringLiteral("Czy jesteś pewien?\n"));
        QCOMPARE(exitCode, 0);
        QVERIFY(!QSqlDatabase::database(DatabaseConnection::drugDatabaseName(), false).isOpen());
        QVERIFY(window.isHidden());
        QVERIFY(MainWindowFixture::bubbleBox()->isHidden());
    }
};

HALLMUREK_REGISTER_TEST(TestQuitProcess);
#include "testquitprocess.moc"
