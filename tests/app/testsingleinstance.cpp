#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include "app/singleinstance.h"
#include "support/testregistry.h"

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QLocalServer::removeServer(SingleInstance::serverName);
    }

    void testSecondStartReachesTheFirst()
    {
        QVERIFY(!SingleInstance::isAnotherInstanceRunning());

        SingleInstance first;
        QVERIFY(first.listen());
        QSignalSpy activations(&first, &SingleInstance::activationRequested);

        QVERIFY(SingleInstance::isAnotherInstanceRunning());
        QTRY_COMPARE(activations.count(), 1);
        QVERIFY(SingleInstance::isAnotherInstanceRunning());
        QTRY_COMPARE(activations.count(), 2);
    }

    void testPendingConnectionsAreClosed()
    {
        SingleInstance first;
        QVERIFY(first.listen());
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QLocalSocket client;
        QSignalSpy disconnected(&client, &QLocalSocket::disconnected);

        client.connectToServer(SingleInstance::serverName);

        QVERIFY(client.waitForConnected(1000));
        QVERIFY(disconnected.wait());
        QCOMPARE(activations.count(), 1);
    }

    void testStaleNameIsCleared()
    {
        // A name left behind by a crashed run: nobody answers, but the name is taken.
        QFile stale(QDir::tempPath() + "/" + SingleInstance::serverName);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();

        QVERIFY(!SingleInstance::isAnotherInstanceRunning());
        SingleInstance instance;
        QVERIFY(instance.listen());
        QVERIFY(SingleInstance::isAnotherInstanceRunning());
    }

    void testBringToFrontShowsTheWindowNormally_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("hidden in the tray") << 0;
        QTest::newRow("minimised") << int(Qt::WindowMinimized);
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
    }

    void testBringToFrontShowsTheWindowNormally()
    {
        QFETCH(int, before);
        QWidget window;
        if (before != 0) {
            window.setWindowState(Qt::WindowStates(before));
            window.show();
        }

        bringMainWindowToFront(&window);

        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        QVERIFY(!window.isMaximized());
        QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    }
};

HALLMUREK_REGISTER_TEST(TestSingleInstance);
#include "testsingleinstance.moc"
